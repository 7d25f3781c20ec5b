#pragma once

namespace tolvane {

// How a result column is typed beyond SQLite's storage class, from the type
// its table declares (expressions declare none).
enum class TipoDeclarado {
  kLibre,   // the storage class decides: integer, real, text, Null
  kFecha,   // DATE, DATETIME, SMALLDATETIME: ISO 8601 text becomes a date
  kMoneda,  // MONEY, SMALLMONEY, DECIMAL, NUMERIC: numbers become currency
  kBit,     // BIT: numbers become Booleans
};

TipoDeclarado ClasificarTipo(const char* declarado);

}  // namespace tolvane

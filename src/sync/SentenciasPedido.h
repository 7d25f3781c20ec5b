#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/FechaHora.h"
#include "base/Valor.h"
#include "components/conexion/Recordset.h"

namespace tolvane {

// How a value of a row is written into a statement of the transfer file.
enum class ClaseValor {
  kTexto,     // quoted text
  kFecha,     // quoted date in the transfer form (see FechaTransferencia)
  kSimple,    // bare number; '' when empty
  kCodigo,    // quoted code in its fixed-width form (Utiles.Rellenar)
  kDeposito,  // as kCodigo of width 4, "1" when blank
  kImporte,   // bare amount, decimal point, at most four decimals
};

// Where a kind of row's fields stand in the recordsets it comes from, found
// by name once for all the rows of the same columns.
struct PosicionesDeCampos {
  std::vector<std::string> columnasVistas;
  std::vector<std::size_t> posiciones;
};

// Lines of the transfer file, quotes included, for the current row of the
// pending-order query (header into V_MV_CPTE) or of the line query (line into
// V_MV_CPTEINSUMOS). Raises error 3265 when the row lacks a field. One export
// keeps one: the fields are found by name once, not on every row.
class LineasDelArchivo {
 public:
  explicit LineasDelArchivo(const ConfiguracionRegional& regional) : regional_(regional) {}

  std::string Cabecera(const Recordset& pedido);
  std::string Renglon(const Recordset& renglon);

 private:
  const ConfiguracionRegional& regional_;
  PosicionesDeCampos cabecera_;
  PosicionesDeCampos renglon_;
};

// The text of one value as it stands between the parentheses of VALUES.
// Quoted values have every apostrophe doubled, so no value can change what
// its statement does, and lose their double quotes, which delimit the
// statement in the file. A line break or other control character becomes
// one blank, so that a statement always stays on its own line of the file.
// Numbers are written with a decimal point whatever the regional settings;
// a text is read as a date or an amount with `regional`'s.
std::string ValorSql(const ConfiguracionRegional& regional, const Valor& valor, ClaseValor clase,
                     int ancho = 0);

// A date as every SQL Server reads it under any language setting:
// "yyyymmdd hh:mm:ss", or "yyyymmdd" at midnight.
std::string FechaTransferencia(const FechaHora& fecha);

}  // namespace tolvane

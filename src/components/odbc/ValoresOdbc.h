#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/Valor.h"
#include "components/odbc/Manejadores.h"

namespace tolvane {

// How a result column is read into the value type.
enum class ClaseColumna {
  kTexto,     // character types, GUID and whatever has no better form
  kEntero,    // TINYINT to BIGINT
  kReal,      // REAL, FLOAT, DOUBLE
  kDecimal,   // DECIMAL, NUMERIC, MONEY: currency, read from its digits
  kFecha,     // DATE, TIMESTAMP (DATETIME)
  kHora,      // TIME: a time on the suite's zero date 1899-12-30
  kFechaIso,  // a SQLite date: ISO 8601 text, kept as text when it is not one
  kBit,       // Boolean
  kBinario,   // the bytes as they are
};

struct ColumnaOdbc {
  std::string nombre;
  ClaseColumna clase;
};

// The columns of the current result of `sentencia`. The SQL type the driver
// reports decides; for a SQLite source the type the table declares decides
// first (MONEY, DATETIME, BIT ...), as in the embedded backend, since the
// SQLite driver reports those as text.
std::vector<ColumnaOdbc> DescribirColumnas(const Manejador& sentencia, bool fuenteSqlite);

// Reads column `numero` (1-based) of the current row into `valor`; returns
// the driver's answer (the diagnostics stay on the statement).
SQLRETURN LeerColumna(const Manejador& sentencia, SQLUSMALLINT numero, ClaseColumna clase,
                      Valor& valor);

// The value of a decimal number written with "." ("-15.7500", "1e-05"):
// currency when it fits, a double beyond that, the text itself when it is
// not a number.
Valor DecimalDesdeTexto(const std::string& texto);

// Parameters bound to the "?" markers of a prepared statement, with the
// buffers the driver reads when the statement runs.
class ParametrosOdbc {
 public:
  // Text as UTF-16; currency as its decimal text (exact on the server); a
  // date as a timestamp, or as ISO 8601 text when `fechasComoTexto` (SQLite
  // keeps dates as text); a Boolean as a bit; Null and empty as Null.
  SQLRETURN Vincular(const Manejador& sentencia, std::span<const Valor> valores,
                     bool fechasComoTexto);

 private:
  struct Buffer {
    std::u16string texto;
    std::int64_t entero = 0;
    double real = 0;
    unsigned char bit = 0;
    SQL_TIMESTAMP_STRUCT fecha{};
    SQLLEN indicador = 0;
  };
  std::vector<std::unique_ptr<Buffer>> buffers_;
};

}  // namespace tolvane

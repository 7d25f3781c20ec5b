/*
 * Converts between the suite's Valor and SQLite. Reading a column picks a Valor from the column's
 * declared type when the stored value fits it, and otherwise from the storage class SQLite
 * reports. Binding and literal writing map each Valor type to the same SQLite form, so
 * LiteralSqlite writes what VincularParametros binds. The helpers in the anonymous namespace do
 * the per-type work, and the public functions choose among them. Reads need a statement positioned
 * on a row.
 */
#include "components/sqlite/ValoresSqlite.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/ErrorEjecucion.h"
#include "base/Utilidades.h"

namespace tolvane {
namespace {

// The largest whole number that currency holds exactly.
constexpr std::int64_t kMaximoMoneda = INT64_MAX / 10000;

// The text is fetched before the byte count so that the count is that of the text form. A SQL NULL
// gives a null pointer and an empty view. The view points into SQLite's buffer and is only good
// until the statement steps again.
std::string_view TextoDeColumna(sqlite3_stmt* sentencia, int columna) {
  const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(sentencia, columna));
  const int bytes = sqlite3_column_bytes(sentencia, columna);
  return texto == nullptr ? std::string_view()
                          : std::string_view(texto, static_cast<std::size_t>(bytes));
}

// An integer within ±kMaximoMoneda is scaled exactly, so 25 becomes 250000 units. Larger integers
// would overflow int64 when multiplied by 10000, so they go through a double like reals do.
Valor ComoMoneda(sqlite3_stmt* sentencia, int columna) {
  if (sqlite3_column_type(sentencia, columna) == SQLITE_INTEGER) {
    const std::int64_t entero = sqlite3_column_int64(sentencia, columna);
    if (entero >= -kMaximoMoneda && entero <= kMaximoMoneda) return Moneda{entero * 10000};
  }
  return Moneda::DesdeDoble(sqlite3_column_double(sentencia, columna));
}

// This is the fallback when the declared type gives no answer: the storage class alone picks
// integer, double, Null or text.
Valor SegunAlmacenamiento(sqlite3_stmt* sentencia, int columna) {
  switch (sqlite3_column_type(sentencia, columna)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(sentencia, columna));
    case SQLITE_FLOAT:
      return sqlite3_column_double(sentencia, columna);
    case SQLITE_NULL:
      return Valor::Nulo();
    default:  // text, and blobs read as their bytes
      return std::string(TextoDeColumna(sentencia, columna));
  }
}

// Returns SQLite's result code instead of throwing, so the caller can name the parameter number. A
// date is bound from a local string with SQLITE_TRANSIENT, so SQLite copies it whatever `vinculo`
// says. A type outside the switch gives SQLITE_MISUSE.
int Vincular(sqlite3_stmt* sentencia, int indice, const Valor& valor, Vinculo vinculo) {
  switch (valor.TipoDato()) {
    case Valor::Tipo::kVacio:
    case Valor::Tipo::kNulo:
      return sqlite3_bind_null(sentencia, indice);
    case Valor::Tipo::kTexto:
      return sqlite3_bind_text64(sentencia, indice, valor.Texto().data(), valor.Texto().size(),
                                 vinculo == Vinculo::kPrestamo ? SQLITE_STATIC : SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    case Valor::Tipo::kEntero:
      return sqlite3_bind_int64(sentencia, indice, valor.Entero());
    case Valor::Tipo::kDoble:
      return sqlite3_bind_double(sentencia, indice, valor.Doble());
    case Valor::Tipo::kMoneda:
      return sqlite3_bind_double(sentencia, indice, valor.Importe().ADoble());
    case Valor::Tipo::kFecha: {
      const std::string iso = valor.Fecha().AIso();
      return sqlite3_bind_text64(sentencia, indice, iso.data(), iso.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    }
    case Valor::Tipo::kBooleano:
      return sqlite3_bind_int(sentencia, indice, valor.Booleano() ? 1 : 0);
  }
  return SQLITE_MISUSE;
}

// Each apostrophe is doubled, so O'Hara becomes 'O''Hara'.
std::string Citado(std::string_view texto) {
  std::string literal = "'";
  for (const char c : texto) {
    if (c == '\'') literal += '\'';
    literal += c;
  }
  return literal + "'";
}

}  // namespace

// A declared type only applies when the stored value fits it. A date column holding text that is
// not ISO, or a money or bit column holding text, falls through to the storage class.
Valor LeerColumna(sqlite3_stmt* sentencia, int columna, TipoDeclarado tipo) {
  const int almacenado = sqlite3_column_type(sentencia, columna);
  const bool numero = almacenado == SQLITE_INTEGER || almacenado == SQLITE_FLOAT;
  switch (tipo) {
    case TipoDeclarado::kFecha:
      if (almacenado == SQLITE_TEXT) {
        if (const auto fecha = FechaHora::DesdeIso(TextoDeColumna(sentencia, columna))) {
          return *fecha;
        }
      }
      break;
    case TipoDeclarado::kMoneda:
      if (numero) return ComoMoneda(sentencia, columna);
      break;
    case TipoDeclarado::kBit:
      // Any non-zero number reads as true; 0.5 gives true.
      if (numero) return sqlite3_column_double(sentencia, columna) != 0.0;
      break;
    case TipoDeclarado::kLibre:
      break;
  }
  return SegunAlmacenamiento(sentencia, columna);
}

void VincularParametros(sqlite3_stmt* sentencia, std::span<const Valor> parametros,
                        Vinculo vinculo) {
  const int esperados = sqlite3_bind_parameter_count(sentencia);
  // The count must match exactly, and a mismatch throws before anything is bound.
  if (static_cast<std::size_t>(esperados) != parametros.size()) {
    throw ErrorEjecucion(nro_error::kLlamadaNoValida,
                         "La sentencia espera " + std::to_string(esperados) +
                             " parámetros y recibió " + std::to_string(parametros.size()));
  }
  for (int i = 0; i < esperados; ++i) {
    // SQLite numbers parameters from 1, hence i + 1.
    if (Vincular(sentencia, i + 1, parametros[static_cast<std::size_t>(i)], vinculo) != SQLITE_OK) {
      throw ErrorEjecucion(nro_error::kLlamadaNoValida,
                           "No se pudo pasar el parámetro " + std::to_string(i + 1) + ": " +
                               sqlite3_errmsg(sqlite3_db_handle(sentencia)));
    }
  }
}

std::string LiteralSqlite(const Valor& valor) {
  switch (valor.TipoDato()) {
    case Valor::Tipo::kVacio:
    case Valor::Tipo::kNulo:
      break;
    case Valor::Tipo::kTexto:
      return Citado(valor.Texto());
    case Valor::Tipo::kEntero:
      return std::to_string(valor.Entero());
    case Valor::Tipo::kDoble:
    case Valor::Tipo::kMoneda: {
      // %.17g gives enough significant digits for a double to read back as the same value, and 32
      // bytes hold the longest such output.
      char texto[32];
      std::snprintf(
          texto, sizeof texto, "%.17g",
          valor.TipoDato() == Valor::Tipo::kDoble ? valor.Doble() : valor.Importe().ADoble());
      return texto;
    }
    case Valor::Tipo::kFecha:
      return Citado(valor.Fecha().AIso());
    case Valor::Tipo::kBooleano:
      return valor.Booleano() ? "1" : "0";
  }
  // Empty and Null break out of the switch and end here.
  return "NULL";
}

}  // namespace tolvane

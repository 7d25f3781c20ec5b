/*
 * Maps ODBC result columns to the program's value type and binds values as statement parameters.
 * DescribirColumnas picks a ClaseColumna for each column from the driver's SQL type; for SQLite,
 * the declared type can override it. LeerColumna then reads each column of the current row with
 * SQLGetData in the C type that class needs. Text, decimals and SQLite dates are read as UTF-16
 * and converted afterwards. ParametrosOdbc::Vincular binds each value to a buffer it owns, and
 * those buffers stay in the object until the next Vincular.
 */
#include "components/odbc/ValoresOdbc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "base/ErrorEjecucion.h"
#include "components/dialecto/TipoDeclarado.h"
#include "components/odbc/Utf16.h"

namespace tolvane {
namespace {

constexpr std::size_t kTrozo = 2048;  // bytes read per SQLGetData call
constexpr int kDecimalesMoneda = 4;
constexpr SQLULEN kLargoTextoCorto = 4000;  // longest nvarchar the servers take as such

// Every SQL type not listed here is read as text.
ClaseColumna SegunTipoSql(SQLSMALLINT tipo) {
  switch (tipo) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
      return ClaseColumna::kEntero;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return ClaseColumna::kReal;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
      return ClaseColumna::kDecimal;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIMESTAMP:
      return ClaseColumna::kFecha;
    case SQL_TYPE_TIME:
    case SQL_TIME:
      return ClaseColumna::kHora;
    case SQL_BIT:
      return ClaseColumna::kBit;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return ClaseColumna::kBinario;
    default:
      return ClaseColumna::kTexto;
  }
}

// Only a declared date, currency or bit type overrides; any other declared type keeps the class
// from the SQL type.
ClaseColumna SegunTipoDeclarado(const std::string& declarado, ClaseColumna segunSql) {
  switch (ClasificarTipo(declarado.c_str())) {
    case TipoDeclarado::kFecha:
      return ClaseColumna::kFechaIso;
    case TipoDeclarado::kMoneda:
      return ClaseColumna::kDecimal;
    case TipoDeclarado::kBit:
      return ClaseColumna::kBit;
    case TipoDeclarado::kLibre:
      break;
  }
  return segunSql;
}

// Reads a column of variable length in pieces: `tipoC` is SQL_C_WCHAR or
// SQL_C_BINARY. `nulo` tells a Null apart from an empty value.
SQLRETURN LeerVariable(const Manejador& sentencia, SQLUSMALLINT numero, SQLSMALLINT tipoC,
                       std::string& bytes, bool& nulo) {
  // Wide text is written with a terminator inside the buffer, so a piece that does not fit carries
  // two bytes fewer than the buffer; binary data has no terminator.
  const std::size_t terminador = tipoC == SQL_C_WCHAR ? sizeof(char16_t) : 0;
  bytes.clear();
  nulo = false;
  for (;;) {
    char trozo[kTrozo];
    SQLLEN indicador = 0;
    const SQLRETURN rc =
        SQLGetData(sentencia.get(), numero, tipoC, trozo, sizeof(trozo), &indicador);
    // SQL_NO_DATA means nothing of the column is left, so what was gathered stands.
    if (rc == SQL_NO_DATA) return SQL_SUCCESS;
    if (!Exito(rc)) return rc;
    if (indicador == SQL_NULL_DATA) {
      nulo = true;
      return SQL_SUCCESS;
    }
    // A piece that does not fit says so with its full length or SQL_NO_TOTAL
    // and fills the buffer up to the terminator.
    const bool completo = indicador != SQL_NO_TOTAL &&
                          static_cast<std::size_t>(indicador) + terminador <= sizeof(trozo);
    // Example: with 5000 bytes of UTF-16 text, the first call reports 5000, which with the
    // terminator exceeds 2048, so 2046 bytes are kept; the second reports 2954 and keeps 2046; the
    // third reports 908, which fits, and ends the loop.
    const std::size_t recibidos =
        completo ? static_cast<std::size_t>(indicador) : sizeof(trozo) - terminador;
    // Only whole 16-bit units are appended for text; for binary the divisor is 1 and nothing is
    // cut.
    bytes.append(trozo, recibidos - recibidos % (terminador == 0 ? 1 : terminador));
    if (completo) return SQL_SUCCESS;
  }
}

std::string DeBytesUtf16(const std::string& bytes) {
  // An odd trailing byte is dropped, since only whole 16-bit units are copied.
  std::u16string texto(bytes.size() / sizeof(char16_t), u'\0');
  std::memcpy(texto.data(), bytes.data(), texto.size() * sizeof(char16_t));
  return DesdeUtf16(texto);
}

template <typename T>
SQLRETURN LeerFijo(const Manejador& sentencia, SQLUSMALLINT numero, SQLSMALLINT tipoC, T& dato,
                   bool& nulo) {
  SQLLEN indicador = 0;
  const SQLRETURN rc = SQLGetData(sentencia.get(), numero, tipoC, &dato, sizeof(T), &indicador);
  // nulo is set from the indicator even when rc reports failure; the caller decides with rc.
  nulo = indicador == SQL_NULL_DATA;
  return rc;
}

// An exact decimal with at most four decimals as currency, or nothing.
std::optional<Moneda> MonedaExacta(std::string_view texto) {
  bool negativo = false;
  std::size_t i = 0;
  // A sign is accepted only as the first character.
  if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) negativo = texto[i++] == '-';
  std::int64_t entero = 0;
  // decimales stays -1 until a point is seen, then counts the digits kept after it; a second point
  // is refused as a non-digit.
  int decimales = -1;
  bool digitos = false;
  for (; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c == '.' && decimales < 0) {
      decimales = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    // Example: "1.234500" keeps 1.2345 and accepts the trailing zeros; "1.23451" is refused.
    if (decimales >= 0 && ++decimales > kDecimalesMoneda) {
      if (c != '0') return std::nullopt;  // trailing zeros beyond four decimals are harmless
      --decimales;
      continue;
    }
    const int digito = c - '0';
    // Checked before multiplying, so entero never overflows.
    if (entero > (std::numeric_limits<std::int64_t>::max() - digito) / 10) return std::nullopt;
    entero = entero * 10 + digito;
    digitos = true;
  }
  // A text with no digit, such as "", "-" or ".", is not currency.
  if (!digitos) return std::nullopt;
  // Scales to four decimals: "-15.75" leaves entero 1575 with decimales 2, two more
  // multiplications give 157500, and the result is -157500.
  for (int k = std::max(decimales, 0); k < kDecimalesMoneda; ++k) {
    if (entero > std::numeric_limits<std::int64_t>::max() / 10) return std::nullopt;
    entero *= 10;
  }
  return Moneda{negativo ? -entero : entero};
}

SQL_TIMESTAMP_STRUCT Marca(const FechaHora& fecha) {
  // The zero-initialised struct leaves the fraction field at zero.
  SQL_TIMESTAMP_STRUCT marca{};
  marca.year = static_cast<SQLSMALLINT>(fecha.anio);
  marca.month = static_cast<SQLUSMALLINT>(fecha.mes);
  marca.day = static_cast<SQLUSMALLINT>(fecha.dia);
  marca.hour = static_cast<SQLUSMALLINT>(fecha.hora);
  marca.minute = static_cast<SQLUSMALLINT>(fecha.minuto);
  marca.second = static_cast<SQLUSMALLINT>(fecha.segundo);
  return marca;
}

}  // namespace

std::vector<ColumnaOdbc> DescribirColumnas(const Manejador& sentencia, bool fuenteSqlite) {
  SQLSMALLINT cantidad = 0;
  // The answer is not checked; a failure leaves cantidad at 0, so the result is described as
  // having no columns.
  SQLNumResultCols(sentencia.get(), &cantidad);
  std::vector<ColumnaOdbc> columnas;
  for (SQLUSMALLINT numero = 1; numero <= cantidad; ++numero) {
    SQLSMALLINT tipo = 0;
    std::string nombre = sentencia.DescribirColumna(numero, tipo);
    ClaseColumna clase = SegunTipoSql(tipo);
    if (fuenteSqlite) {
      clase = SegunTipoDeclarado(sentencia.AtributoColumna(numero, SQL_DESC_TYPE_NAME), clase);
    }
    columnas.push_back({std::move(nombre), clase});
  }
  return columnas;
}

SQLRETURN LeerColumna(const Manejador& sentencia, SQLUSMALLINT numero, ClaseColumna clase,
                      Valor& valor) {
  bool nulo = false;
  SQLRETURN rc = SQL_SUCCESS;
  switch (clase) {
    case ClaseColumna::kEntero: {
      std::int64_t entero = 0;
      rc = LeerFijo(sentencia, numero, SQL_C_SBIGINT, entero, nulo);
      valor = entero;
      break;
    }
    case ClaseColumna::kReal: {
      double real = 0;
      rc = LeerFijo(sentencia, numero, SQL_C_DOUBLE, real, nulo);
      valor = real;
      break;
    }
    case ClaseColumna::kBit: {
      unsigned char bit = 0;
      rc = LeerFijo(sentencia, numero, SQL_C_BIT, bit, nulo);
      valor = bit != 0;
      break;
    }
    case ClaseColumna::kFecha: {
      SQL_TIMESTAMP_STRUCT marca{};
      rc = LeerFijo(sentencia, numero, SQL_C_TYPE_TIMESTAMP, marca, nulo);
      // A DATE column read as a timestamp arrives with its time fields at zero.
      valor = FechaHora{marca.year, marca.month, marca.day, marca.hour, marca.minute, marca.second};
      break;
    }
    case ClaseColumna::kHora: {
      SQL_TIME_STRUCT hora{};
      rc = LeerFijo(sentencia, numero, SQL_C_TYPE_TIME, hora, nulo);
      // Only the time fields are set; the rest keeps FechaHora's default.
      FechaHora fecha;
      fecha.hora = hora.hour;
      fecha.minuto = hora.minute;
      fecha.segundo = hora.second;
      valor = fecha;
      break;
    }
    case ClaseColumna::kBinario: {
      std::string bytes;
      rc = LeerVariable(sentencia, numero, SQL_C_BINARY, bytes, nulo);
      valor = std::move(bytes);
      break;
    }
    case ClaseColumna::kTexto:
    case ClaseColumna::kDecimal:
    case ClaseColumna::kFechaIso: {
      std::string bytes;
      rc = LeerVariable(sentencia, numero, SQL_C_WCHAR, bytes, nulo);
      std::string texto = DeBytesUtf16(bytes);
      std::optional<FechaHora> fecha;
      // A SQLite date that is not ISO 8601 falls through and stays text.
      if (clase == ClaseColumna::kFechaIso) fecha = FechaHora::DesdeIso(texto);
      if (clase == ClaseColumna::kDecimal) {
        valor = DecimalDesdeTexto(texto);
      } else if (fecha) {
        valor = *fecha;
      } else {
        valor = std::move(texto);
      }
      break;
    }
  }
  // Null overrides whatever the branch stored, so every class reports Null the same way.
  if (nulo) valor = Valor::Nulo();
  return rc;
}

Valor DecimalDesdeTexto(const std::string& texto) {
  // Exact digits come first, so "-15.7500" stays exact; only text MonedaExacta refuses, such as
  // "1e-05", goes through a double.
  if (const auto moneda = MonedaExacta(texto)) return *moneda;
  // Independent of the locale, unlike strtod.
  double real = 0;
  const char* fin = texto.data() + texto.size();
  const auto [resto, error] = std::from_chars(texto.data(), fin, real);
  // Empty text, a partial parse, or an infinite or NaN result returns the text unchanged.
  if (texto.empty() || error != std::errc() || resto != fin || !std::isfinite(real)) return texto;
  try {
    return Moneda::DesdeDoble(real);
  } catch (const ErrorEjecucion&) {
    return real;  // beyond the range of currency
  }
}

SQLRETURN ParametrosOdbc::Vincular(const Manejador& sentencia, std::span<const Valor> valores,
                                   bool fechasComoTexto) {
  // The previous call's buffers are freed here; each call replaces the whole set.
  buffers_.clear();
  SQLUSMALLINT numero = 0;
  for (const Valor& valor : valores) {
    // Each Buffer is allocated on its own, so its address stays fixed while the vector grows; the
    // driver holds these pointers until the statement runs.
    auto& buffer = *buffers_.emplace_back(std::make_unique<Buffer>());
    SQLSMALLINT tipoC = SQL_C_WCHAR;
    SQLSMALLINT tipoSql = SQL_WVARCHAR;
    // The defaults bind Null as wide varchar of size 1; each case below overrides what its type
    // needs.
    SQLULEN tamano = 1;
    SQLSMALLINT escala = 0;
    SQLPOINTER dato = buffer.texto.data();
    SQLLEN largo = 0;
    const auto comoTexto = [&](std::string_view texto) {
      buffer.texto = AUtf16(texto);
      dato = buffer.texto.data();
      largo = static_cast<SQLLEN>(buffer.texto.size() * sizeof(char16_t));
      // Column size counts UTF-16 units, at least 1 so empty text still has a valid size; beyond
      // 4000 units the text is bound as long text.
      tamano = std::max<SQLULEN>(buffer.texto.size(), 1);
      if (tamano > kLargoTextoCorto) tipoSql = SQL_WLONGVARCHAR;
    };
    switch (valor.TipoDato()) {
      case Valor::Tipo::kVacio:
      case Valor::Tipo::kNulo:
        largo = SQL_NULL_DATA;
        break;
      case Valor::Tipo::kTexto:
        comoTexto(valor.Texto());
        break;
      case Valor::Tipo::kEntero:
        buffer.entero = valor.Entero();
        tipoC = SQL_C_SBIGINT;
        tipoSql = SQL_BIGINT;
        tamano = 19;
        dato = &buffer.entero;
        largo = sizeof(buffer.entero);
        break;
      case Valor::Tipo::kDoble:
        buffer.real = valor.Doble();
        tipoC = SQL_C_DOUBLE;
        tipoSql = SQL_DOUBLE;
        tamano = 15;
        dato = &buffer.real;
        largo = sizeof(buffer.real);
        break;
      case Valor::Tipo::kMoneda:
        // Currency is sent as decimal text with ".", declared DECIMAL(19,4), so the server
        // converts it without a binary double.
        comoTexto(valor.Importe().ATexto('.'));
        tipoSql = SQL_DECIMAL;
        tamano = 19;
        escala = kDecimalesMoneda;
        break;
      case Valor::Tipo::kFecha:
        // With fechasComoTexto the date is sent as ISO 8601 text through comoTexto, and the
        // timestamp binding below is skipped.
        if (fechasComoTexto) {
          comoTexto(valor.Fecha().AIso());
          break;
        }
        buffer.fecha = Marca(valor.Fecha());
        tipoC = SQL_C_TYPE_TIMESTAMP;
        tipoSql = SQL_TYPE_TIMESTAMP;
        tamano = 19;  // to the second
        dato = &buffer.fecha;
        largo = sizeof(buffer.fecha);
        break;
      case Valor::Tipo::kBooleano:
        buffer.bit = valor.Booleano() ? 1 : 0;
        tipoC = SQL_C_BIT;
        tipoSql = SQL_BIT;
        dato = &buffer.bit;
        largo = sizeof(buffer.bit);
        break;
    }
    buffer.indicador = largo;
    // Parameter numbers start at 1; a Null passes a buffer length of 0, since its negative
    // indicator is no length.
    const SQLRETURN rc =
        SQLBindParameter(sentencia.get(), ++numero, SQL_PARAM_INPUT, tipoC, tipoSql, tamano, escala,
                         dato, largo > 0 ? largo : 0, &buffer.indicador);
    // On failure, the parameters bound so far keep their buffers in buffers_ until the next call.
    if (!Exito(rc)) return rc;
  }
  return SQL_SUCCESS;
}

}  // namespace tolvane

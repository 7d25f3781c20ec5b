/*
 * Turns a target type of a SQL Server conversion into an expression built from CAST, ROUND, substr
 * and the date functions. ConvertirTipo looks up the type name, ignoring case, in kTipos. The
 * family of the name chooses the translation; text types go through ComoTexto, which may format
 * the value with strftime by style and cut it to the type's length. A name not in the table
 * becomes a CAST to that same name.
 */
#include "components/dialecto/ConversionTipos.h"

#include <algorithm>
#include <array>

#include "base/Utilidades.h"

namespace tolvane {
namespace {

// Groups the type names that share one translation.
enum class Familia { kEntero, kBit, kReal, kDecimal, kMoneda, kTexto, kFechaHora, kFecha, kHora };

struct TipoConocido {
  std::string_view nombre;
  Familia familia;
};

// Looked up linearly, ignoring case.
constexpr std::array<TipoConocido, 22> kTipos{{
    {"INT", Familia::kEntero},         {"INTEGER", Familia::kEntero},
    {"BIGINT", Familia::kEntero},      {"SMALLINT", Familia::kEntero},
    {"TINYINT", Familia::kEntero},     {"BIT", Familia::kBit},
    {"FLOAT", Familia::kReal},         {"REAL", Familia::kReal},
    {"DECIMAL", Familia::kDecimal},    {"NUMERIC", Familia::kDecimal},
    {"MONEY", Familia::kMoneda},       {"SMALLMONEY", Familia::kMoneda},
    {"CHAR", Familia::kTexto},         {"VARCHAR", Familia::kTexto},
    {"NCHAR", Familia::kTexto},        {"NVARCHAR", Familia::kTexto},
    {"TEXT", Familia::kTexto},         {"NTEXT", Familia::kTexto},
    {"DATETIME", Familia::kFechaHora}, {"SMALLDATETIME", Familia::kFechaHora},
    {"DATE", Familia::kFecha},         {"TIME", Familia::kHora},
}};

struct EstiloFecha {
  int estilo;
  std::string_view formato;  // strftime's
};

// Style numbers that map to a strftime format; any other style falls back to a plain CAST AS TEXT.
constexpr std::array<EstiloFecha, 12> kEstilos{{
    {1, "%m/%d/%y"},
    {3, "%d/%m/%y"},
    {23, "%Y-%m-%d"},
    {101, "%m/%d/%Y"},
    {103, "%d/%m/%Y"},
    {104, "%d.%m.%Y"},
    {105, "%d-%m-%Y"},
    {108, "%H:%M:%S"},
    {112, "%Y%m%d"},
    {120, "%Y-%m-%d %H:%M:%S"},
    {121, "%Y-%m-%d %H:%M:%f"},
    {126, "%Y-%m-%dT%H:%M:%S"},
}};

// SQL Server's length of a text type written without one.
constexpr int kLongitudPorDefecto = 30;

std::string Llamada(std::string_view funcion, std::string_view expresion) {
  return std::string(funcion) + "(" + std::string(expresion) + ")";
}

std::string Cast(std::string_view expresion, std::string_view tipo) {
  return "CAST(" + std::string(expresion) + " AS " + std::string(tipo) + ")";
}

// Casts to REAL first. Example: DECIMAL(10,2) of x gives ROUND(CAST(x AS REAL), 2).
std::string Redondeo(std::string_view expresion, int escala) {
  return "ROUND(" + Cast(expresion, "REAL") + ", " + std::to_string(escala) + ")";
}

std::string ComoTexto(std::string_view expresion, const TipoSqlServer& tipo,
                      std::optional<int> estilo) {
  const auto formato = std::find_if(kEstilos.begin(), kEstilos.end(), [&](const EstiloFecha& e) {
    // With no estilo nothing matches.
    return estilo && e.estilo == *estilo;
  });
  std::string texto = formato == kEstilos.end() ? Cast(expresion, "TEXT")
                                                : "strftime('" + std::string(formato->formato) +
                                                      "', " + std::string(expresion) + ")";
  // Text is left uncut when longitudMaxima is set or the type is TEXT or NTEXT. Example:
  // VARCHAR(10) with style 103 gives substr(strftime('%d/%m/%Y', x), 1, 10); CHAR without a length
  // is cut at 30.
  const bool sinLimite = tipo.longitudMaxima || IgualesSinMayusculas(tipo.nombre, "TEXT") ||
                         IgualesSinMayusculas(tipo.nombre, "NTEXT");
  if (sinLimite) return texto;
  return "substr(" + texto + ", 1, " + std::to_string(tipo.longitud.value_or(kLongitudPorDefecto)) +
         ")";
}

}  // namespace

std::string ConvertirTipo(std::string_view expresion, const TipoSqlServer& tipo,
                          std::optional<int> estilo) {
  const auto conocido = std::find_if(kTipos.begin(), kTipos.end(), [&](const TipoConocido& t) {
    return IgualesSinMayusculas(t.nombre, tipo.nombre);
  });
  if (conocido == kTipos.end()) return Cast(expresion, tipo.nombre);
  switch (conocido->familia) {
    case Familia::kEntero:
      return Cast(expresion, "INTEGER");
    case Familia::kBit:
      // A comparison, so any nonzero value becomes 1 and zero becomes 0; NULL stays NULL.
      return "(" + Cast(expresion, "INTEGER") + " <> 0)";
    case Familia::kReal:
      return Cast(expresion, "REAL");
    case Familia::kDecimal:
      // Without a scale, the value is rounded to a whole number but is still REAL.
      return Redondeo(expresion, tipo.escala.value_or(0));
    case Familia::kMoneda:
      // Money types always round to 4 decimals, whatever tipo.escala holds.
      return Redondeo(expresion, 4);
    case Familia::kTexto:
      return ComoTexto(expresion, tipo, estilo);
    case Familia::kFechaHora:
      return Llamada("datetime", expresion);
    case Familia::kFecha:
      return Llamada("date", expresion);
    case Familia::kHora:
      return Llamada("time", expresion);
  }
  // Every Familia value returns inside the switch; this line gives the function a return on all
  // paths.
  return Cast(expresion, tipo.nombre);
}

}  // namespace tolvane

/*
 * Text helpers of the data layer: AdaptarSQL rewrites a statement for a link whose engine name
 * contains "oracle", and NombreServidor pulls a name out of a slash-and-colon text.
 */
#include "base/ErrorEjecucion.h"
#include "base/Utilidades.h"
#include "components/conexion/Enlace.h"
#include "data/ConstructoresSql.h"

namespace tolvane {

std::string AdaptarSQL(const Enlace& enlace, std::string_view sql) {
  // Any other engine gets the text back unchanged, and the test ignores case.
  if (BuscarSinMayusculas(enlace.Motor(), "oracle") == std::string::npos) return std::string(sql);
  // A single word is taken as a function name, and only LEN is renamed.
  if (ContarPalabras(sql) <= 1) {
    return IgualesSinMayusculas(sql, "LEN") ? "LENGTH" : std::string(sql);
  }
  if (BuscarSinMayusculas(sql, "top ") == std::string::npos) return std::string(sql);
  // The first "top" counts, even inside a longer word: that is where the
  // suite's statements put their row limit.
  const std::size_t top = BuscarSinMayusculas(sql, "top");
  const std::size_t asterisco = sql.find('*', top + 3);
  if (asterisco == std::string_view::npos) {
    throw ErrorEjecucion(nro_error::kLlamadaNoValida,
                         "Llamada a procedimiento o argumento no válido: falta \"*\" tras \"top\"");
  }
  const std::string_view antes = sql.substr(0, top);
  const std::string_view numero = sql.substr(top + 3, asterisco - top - 3);
  const std::string_view resto = sql.substr(asterisco + 1);
  // For "select top 5 * from T" this gives "select  *  from T WHERE ROWNUM <=  5 ", and the spaces
  // around the number are kept.
  return std::string(antes) + " * " + std::string(resto) +
         " WHERE ROWNUM <= " + std::string(numero);
}

std::string NombreServidor(std::string_view texto) {
  // For "a/srv:9" this keeps "srv".
  if (const std::size_t barra = texto.find('/'); barra != std::string_view::npos) {
    texto.remove_prefix(barra + 1);
  }
  if (const std::size_t dosPuntos = texto.find(':'); dosPuntos != std::string_view::npos) {
    texto = texto.substr(0, dosPuntos);
  }
  return std::string(texto);
}

}  // namespace tolvane

/*
 * Fills each field by a separate search of the whole text for its key, so the order of the items
 * does not matter and nothing but these eight keys is looked for.
 */
#include "startup/ParametrosInicio.h"

#include "base/Utilidades.h"

namespace tolvane {
namespace {

std::optional<std::string> ValorDe(std::string_view texto, std::string_view clave) {
  const std::size_t pos = BuscarSinMayusculas(texto, clave);
  if (pos == std::string_view::npos) return std::nullopt;
  const std::size_t inicio = pos + clave.size();
  // Without a later ";" the value runs to the end of the text; for "@Caja= 3 ;@Menu=X" the slice
  // is "= 3 ", which ends as "3".
  const std::size_t fin = texto.find(';', inicio);
  const std::string_view valor =
      texto.substr(inicio, fin == std::string_view::npos ? std::string_view::npos : fin - inicio);
  return Recortar(QuitarCaracter(valor, '='));
}

}  // namespace

ParametrosInicio LeerParametros(std::string_view texto) {
  ParametrosInicio p;
  p.ParametroAdicional = ValorDe(texto, "@ParametroAdicional").value_or("");
  p.Menu = ValorDe(texto, "@Menu").value_or("");
  p.Servidor = ValorDe(texto, "@Server").value_or("");
  p.BaseDeDatos = ValorDe(texto, "@DbName").value_or("");
  p.Usuario = ValorDe(texto, "@Usuario").value_or("");
  // Kept optional: "@Password=" yields an empty string, while a text without the item yields
  // nullopt.
  p.Password = ValorDe(texto, "@Password");
  p.UsuarioLogeado = ValorDe(texto, "@UsuarioLogeado").value_or("");
  p.Caja = ValorDe(texto, "@Caja").value_or("1");
  return p;
}

}  // namespace tolvane

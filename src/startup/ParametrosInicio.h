#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// The values of the suite's parameter text, items "@Clave=valor" separated by
// ";", as the start-up takes them from the command line:
//   @Server=SRV01;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;
struct ParametrosInicio {
  std::string ParametroAdicional;
  std::string Menu;
  std::string Servidor;  // "#" in front marks an Oracle database
  std::string BaseDeDatos;
  std::string Usuario;
  // nullopt when the text has no "@Password" item, so that the password can
  // come from somewhere safer than a command line.
  std::optional<std::string> Password;
  std::string UsuarioLogeado;
  std::string Caja = "1";
};

// Reads every key from `texto` by the suite's rule: the first occurrence of
// the key, in any letter case, wherever it stands (so "@Usuario" is found
// inside an earlier "@UsuarioLogeado"); the value runs from the end of the key
// to the next ";" or the end of the text, loses its leading "=" signs and its
// blanks at both ends. Other items are ignored; a missing key keeps its
// default. Any text is accepted.
ParametrosInicio LeerParametros(std::string_view texto);

}  // namespace tolvane

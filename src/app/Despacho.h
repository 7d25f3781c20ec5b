#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// What the command line asks the main window to do.
enum class Accion {
  kMostrarVentana,  // show the window; the operator starts the transfers
  kEnviar,          // export unattended, then end
  kRecibir,         // import unattended, then end
};

// Only the part of the command line from "@ParametroAdicion" on counts (the
// key "@ParametroAdicional" of the suite's parameter text); in it "ENVIAR"
// is looked for first, then "Recibir", anywhere and in any letter case.
Accion AccionDeLineaComandos(std::string_view lineaComandos);

// The suite's parameter text from the program's words: joined again with one
// blank between them, as the suite's command line reads.
std::string LineaDeComandos(const std::vector<std::string>& palabras);

}  // namespace tolvane

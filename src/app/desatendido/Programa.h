#pragma once

#include <functional>
#include <optional>

#include "app/CargaFrmTolvane.h"
#include "app/Salida.h"

namespace tolvane {

// The command line of both programs, tolvane and tolvane-ventana, without
// Qt: --help, --version, the subcommands generar-estacion, estado and
// informe, and otherwise the suite's parameter text (with --quiet, or
// --simular for a preview), which it puts in Os().lineaComandos before it
// hands over to `conParametros` (the window's load handler and what comes
// after it: CargarFrmTolvane).
Salida Programa(int argc, char** argv, const std::function<Salida()>& conParametros);

// What a run of the load handler ends the program with; nullopt when the
// window is to be shown.
std::optional<Salida> SalidaDeCarga(Carga carga);

}  // namespace tolvane

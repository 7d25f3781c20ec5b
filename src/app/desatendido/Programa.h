#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/CargaFrmTolvane.h"
#include "app/Salida.h"
#include "sesion/Sesion.h"

namespace tolvane {

// The command line of both programs, tolvane and tolvane-ventana, without
// Qt: --help, --version, the subcommands generar-estacion, estado and
// informe, and otherwise the suite's parameter text (with --quiet, or
// --simular for a preview), which it puts in the session's command line
// (lineaComandos of its platform) before it hands over to `conParametros`
// (the window's load handler and what comes after it: CargarFrmTolvane).
Salida Programa(Sesion& sesion, int argc, char** argv,
                const std::function<Salida()>& conParametros);

// The product name of the version information, "tolvane" and the version:
// message boxes and the report pages' generator carry it. A program puts it
// on its platform before it makes the platform's dialogs, which take it then.
std::string NombreDelProducto();

// What a run of the load handler ends the program with; nullopt when the
// window is to be shown.
std::optional<Salida> SalidaDeCarga(const CargaRealizada& carga);

}  // namespace tolvane

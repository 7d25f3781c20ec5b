#pragma once

#include <filesystem>

namespace tolvane {

// What the process's real platform takes from the system it runs on
// (PlataformaPosix.cpp, PlataformaWindows.cpp), besides RelojDelSistema and
// AmbienteDelProceso.

// Where the drive letters of the suite's paths and the embedded databases
// live: TOLVANE_RAIZ, else a folder of the user's.
std::filesystem::path RaizPorDefecto();
// The folder of the running program.
std::filesystem::path CarpetaDelEjecutable();

}  // namespace tolvane

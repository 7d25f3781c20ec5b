#pragma once

#include <string>

#include "os/Plataforma.h"

namespace tolvane::prueba {

// For a test that runs the program itself, called once its platform
// `sistema` is in place. On POSIX nothing changes: the program finds the
// test's root in TOLVANE_RAIZ. On Windows tolvane.exe works on the system's
// own drives, so the test's suite paths become those too (no root in
// `sistema`, nor in the process-wide platform, which the paths are still
// read from in places), and drive C: must be a
// scratch one: that of the Wine prefix tools/wine.sh makes for the run
// (TOLVANE_PREFIJO_DE_PRUEBA), whose folders other than Wine's own are
// emptied here (CTest runs such tests one at a time: RESOURCE_LOCK
// unidad_c). Returns why the test cannot run on this machine, empty when it
// can.
std::string UsarUnidadesDelSistema(Plataforma& sistema);

}  // namespace tolvane::prueba

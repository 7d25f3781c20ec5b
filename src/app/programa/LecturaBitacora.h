#pragma once

#include <vector>

#include "app/programa/Bitacora.h"

namespace tolvane {

// The runs of the journal, oldest first, from the rotated file and the
// current one. A last line without its line end (a run that died while
// writing) and any line that is not a run are skipped.
std::vector<RegistroDeEjecucion> LeerBitacora(const Plataforma& sistema);

}  // namespace tolvane

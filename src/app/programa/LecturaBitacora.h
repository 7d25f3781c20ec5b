#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/programa/Bitacora.h"

namespace tolvane {

// Hands each run of the journal to `ver`, oldest first, from the rotated file
// and the current one, holding no more than a part of a file and one line at
// a time. A last line without its line end (a run writing it now, or one
// that died while writing) and empty lines are skipped. Returns what could
// not be read, in words, names quoted (Citado): a line that is not a run
// (the part of a line that a run cut by a full disk left, anything else), a
// file that is no regular file (a link is not followed, a pipe is not waited
// on) or cannot be read.
std::vector<std::string> RecorrerBitacora(const Plataforma& sistema,
                                          const std::function<void(RegistroDeEjecucion&&)>& ver);

// The runs of the journal, oldest first, as RecorrerBitacora finds them;
// what cannot be read is left out.
std::vector<RegistroDeEjecucion> LeerBitacora(const Plataforma& sistema);

}  // namespace tolvane

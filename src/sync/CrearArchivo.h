#pragma once

#include <string_view>

#include "os/Plataforma.h"

namespace tolvane {

// Writes one line of a transfer file: `Dato` and CR LF, in Windows-1252.
// `NoAgrega` true starts the file afresh (an existing file is emptied, a
// missing one created); false adds to its end (a missing file is created).
// The file is open only for the duration of the call, and the window
// processes its pending messages afterwards. Raises ErrorEjecucion when the
// line cannot be written completely.
void CrearArchivo(const Plataforma& sistema, std::string_view Ruta, std::string_view Dato,
                  bool NoAgrega);

}  // namespace tolvane

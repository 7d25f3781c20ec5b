#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "os/Plataforma.h"

namespace tolvane {

// What the import cannot apply is set aside in the folder RECHAZADOS of the
// receiving folder, under a dated name of its own ("PEDIDOS_20240401_093000.TXT",
// "_2" and on when taken), with the reason in a file of the same name ending
// "_MOTIVO.TXT": no download can overwrite it there, and an operator finds
// it with the reason it was refused. Both raise ErrorEjecucion when the disk
// fails, and return the new file's suite path.

// Moves the received file `archivo` there.
std::string ApartarArchivo(const Plataforma& sistema, std::string_view archivo,
                           std::string_view motivo);

// Writes `sentencias` there as a transfer file.
std::string ApartarSentencias(const Plataforma& sistema, const std::vector<std::string>& sentencias,
                              std::string_view motivo);

}  // namespace tolvane

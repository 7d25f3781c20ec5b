#pragma once

#include <filesystem>
#include <string_view>

namespace tolvane::prueba {

// Writes a script at the suite path `ruta` (folders created), executable or
// not, for the transfer tests to run as a real process.
std::filesystem::path EscribirGuion(std::string_view ruta, std::string_view contenido,
                                    bool ejecutable = true);

}  // namespace tolvane::prueba

#pragma once

#include <string>
#include <string_view>

#include "os/Plataforma.h"

namespace tolvane {

// Reads INI files as the platform does: sections and keys without regard to
// letter case, values trimmed and stripped of one pair of enclosing quotes,
// lines that are neither a section, a key=value pair nor a comment ignored.
// Files are Windows-1252.
//
// A bare file name is looked up where the platform keeps INI files, the
// Windows folder (CarpetaDeWindows: GetWindowsDirectoryW on Windows,
// "C:\WINDOWS\" through the path mapping elsewhere), or in the
// folder named by TOLVANE_CARPETA_INI when that is set. The name is matched
// without regard to letter case. The suite's component clsArchivoIni
// (suite/) gives these on the default session's platform.

// The value, or `defecto` when the file, the section or the key is missing
// or cannot be read.
std::string LeerValorIni(const Plataforma& sistema, std::string_view archivo,
                         std::string_view seccion, std::string_view clave,
                         std::string_view defecto);
// Where a file name is looked up (the bare-name rule above).
std::string UbicarIni(const Plataforma& sistema, std::string_view archivo);

}  // namespace tolvane

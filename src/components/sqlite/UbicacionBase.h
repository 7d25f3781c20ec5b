#pragma once

#include <filesystem>
#include <string_view>

#include "os/Plataforma.h"

namespace tolvane {

// The suite's statistics database: it holds only the configuration table.
inline constexpr std::string_view kBaseEstadisticas = "KT_JWHLTTUEHPMD";

// The file of the embedded database that a connection names, since there is
// no server to ask:
//   - a name holding "/" or "\", or ending in .db, .sqlite or .sqlite3, is a
//     path, mapped like every path of the suite (RutaLocal);
//   - any other name X is the file X.db in the data folder: `sistema`'s
//     environment variable TOLVANE_DATOS, else the folder "datos" under the
//     suite's root.
//     An existing file whose name differs only in letter case is the same
//     database, as database names on a server ignore case.
// Nothing is created. Raises ErrorEjecucion for an empty name.
std::filesystem::path ArchivoDeBase(const Plataforma& sistema, std::string_view nombre);

// The station's data folder: `sistema`'s TOLVANE_DATOS, else the folder
// "datos" under the suite's root. Nothing is created.
std::filesystem::path CarpetaDeDatos(const Plataforma& sistema);

// Whether `archivo` is the statistics database (by its name, any case).
bool EsBaseEstadisticas(const std::filesystem::path& archivo);

}  // namespace tolvane

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "os/Plataforma.h"

namespace tolvane {

// Maps a path as the suite writes it to a path of this system. Every file
// access of the core goes through here.
//
//   "C:\PEDIDOS_AUTO\PEDIDOS.TXT" -> <raíz>/c/PEDIDOS_AUTO/PEDIDOS.TXT
//   "\\servidor\share\x.txt"     -> <raíz>/unc/servidor/share/x.txt
//   anything else                -> the same path with "\" read as "/"
//
// <raíz> is sistema.raiz (TOLVANE_RAIZ). Drive letters become lower case;
// the rest keeps its case.
//
// On Windows the suite's paths are the system's own and nothing is mapped,
// unless a test has set a root.
std::filesystem::path RutaLocal(const Plataforma& sistema, std::string_view ruta);

// A path as a message names it: as the suite writes it, then the file of
// this system in parentheses where the two differ, so that an operator
// finds both the setting and the file:
//   "C:\PEDIDOS_AUTO\Subir.cmd (/home/ana/.local/share/tolvane/c/PEDIDOS_AUTO/Subir.cmd)"
std::string NombreDeRuta(const Plataforma& sistema, std::string_view ruta);

// The Windows folder, where INI files are kept: GetWindowsDirectoryW on
// Windows, "C:\WINDOWS" (mapped) elsewhere.
std::string CarpetaDeWindows(const Plataforma& sistema);

// The system's temporary folder when TMPDIR does not name one: /tmp, on
// Windows GetTempPathW's (TMP, TEMP, ...), without a final backslash.
std::string CarpetaTemporalDelSistema();
// The folder for the program's temporary files: TMPDIR when set, otherwise a
// folder of the user's own, made (owner only) when missing:
// $HOME/.cache/tolvane, or "tmp" under the suite's root; on Windows the
// user's temporary folder (CarpetaTemporalDelSistema).
std::string CarpetaTemporal(const Plataforma& sistema);

// Where the embedded databases are kept unless TOLVANE_DATOS says otherwise:
// <raíz>/datos, on Windows the user's %LOCALAPPDATA%\tolvane\datos.
std::filesystem::path CarpetaDeDatosPorDefecto(const Plataforma& sistema);

}  // namespace tolvane

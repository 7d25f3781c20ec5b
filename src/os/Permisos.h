#pragma once

#include <filesystem>
#include <system_error>

namespace tolvane {

// What the program creates is its user's own. On POSIX a file it makes has
// owner read and write (0600) and a folder owner access with the group's
// read and search (0750), given explicitly at creation, so that no umask
// (022 under cron) opens them to other users: a station's orders, its
// journal and its database are nobody else's. On Windows a new file or
// folder takes the permissions its folder passes on; nothing is set here.
inline constexpr unsigned kPermisosArchivo = 0600;
inline constexpr unsigned kPermisosCarpeta = 0750;

// Makes the folder `local` and every missing folder above it, each with
// kPermisosCarpeta; what exists already is left as it is. False, with the
// reason in `error`, when one could not be made.
bool CrearCarpetasPropias(const std::filesystem::path& local, std::error_code& error);

// Makes `local` an empty file with kPermisosArchivo when nothing stands at
// that name (not even a link), so that a library that would create it with
// permissions of its own (SQLite: 0644 less the umask) finds it made and
// keeps its permissions; its journals take the same. Anything standing there
// is left alone; a failure is left for the library to find and report.
void CrearArchivoPropio(const std::filesystem::path& local);

}  // namespace tolvane

/*
 * Creates folders and files whose permissions are set when they are made on POSIX, and on Windows
 * leaves them to what the parent folder passes on. CrearCarpetasPropias recurses up to the first
 * existing ancestor and then makes each missing folder on the way back down, so every new level
 * gets kPermisosCarpeta.
 */
#include "os/Permisos.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace tolvane {

#ifdef _WIN32

bool CrearCarpetasPropias(const std::filesystem::path& local, std::error_code& error) {
  std::filesystem::create_directories(local, error);
  return !error;
}

void CrearArchivoPropio(const std::filesystem::path&) {}

#else

bool CrearCarpetasPropias(const std::filesystem::path& local, std::error_code& error) {
  error.clear();
  if (local.empty() || std::filesystem::is_directory(local, error)) return true;
  const std::filesystem::path padre = local.parent_path();
  // The padre != local test ends the climb at a root such as "/", whose parent is itself; a
  // relative "a/b" climbs to "a", then to the empty path, which returns true.
  if (padre != local && !CrearCarpetasPropias(padre, error)) return false;
  if (::mkdir(local.c_str(), kPermisosCarpeta) == 0) return true;
  const int codigo = errno;
  // Made meanwhile by another program.
  if (codigo == EEXIST && std::filesystem::is_directory(local, error)) return true;
  error = std::error_code(codigo, std::generic_category());
  return false;
}

void CrearArchivoPropio(const std::filesystem::path& local) {
  // O_EXCL with O_NOFOLLOW fails on anything already at the name, a dangling link included, so
  // nothing there is opened or truncated.
  const int fd =
      ::open(local.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPermisosArchivo);
  if (fd >= 0) ::close(fd);
}

#endif

}  // namespace tolvane

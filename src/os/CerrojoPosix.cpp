/*
 * Takes a folder's lock on POSIX systems: opens or creates the lock file, then asks flock for an
 * exclusive lock without waiting, retrying only when a signal interrupts the call. A lock held
 * elsewhere yields nullopt; any other failure closes the descriptor and raises ErrorEjecucion, so
 * a returned Cerrojo owns a descriptor that is open and locked.
 */
#ifndef _WIN32

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/ErrorEjecucion.h"
#include "os/Cerrojo.h"
#include "os/Permisos.h"
#include "os/Rutas.h"
#include "os/TextoDeErrno.h"

namespace tolvane {

std::optional<Cerrojo> Cerrojo::Intentar(const Plataforma& sistema, std::string_view ruta) {
  const std::string local = RutaLocal(sistema, ruta).string();
  // Not inherited: a script started while the lock is held must not keep it
  // after this process has let it go.
  const int fd = ::open(local.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kPermisosArchivo);
  if (fd < 0) {
    const int codigo = errno;
    throw ErrorEjecucion(codigo == EACCES || codigo == EPERM || codigo == EROFS
                             ? nro_error::kPermisoDenegado
                             : nro_error::kErrorEntradaSalida,
                         "No se pudo abrir " + local + ": " + TextoDeErrno(codigo));
  }
  int resultado = 0;
  do {
    resultado = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (resultado != 0 && errno == EINTR);
  if (resultado != 0) {
    const int codigo = errno;
    ::close(fd);
    // EWOULDBLOCK is flock's answer when another open file description, in this process or
    // another, already holds the lock.
    if (codigo == EWOULDBLOCK) return std::nullopt;
    throw ErrorEjecucion(nro_error::kErrorEntradaSalida,
                         "No se pudo bloquear " + local + ": " + TextoDeErrno(codigo));
  }
  return Cerrojo(fd);
}

}  // namespace tolvane

#endif

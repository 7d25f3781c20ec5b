#ifdef _WIN32

#include <windows.h>
// After windows.h, which they rely on:
#include <fcntl.h>
#include <io.h>

#include <string>

#include "base/ErrorEjecucion.h"
#include "os/Ancho.h"
#include "os/Cerrojo.h"
#include "os/Rutas.h"

namespace tolvane {

std::optional<Cerrojo> Cerrojo::Intentar(const Plataforma& sistema, std::string_view ruta) {
  const std::filesystem::path local = RutaLocal(sistema, ruta);
  const std::string nombre = DesdeAncho(local.native());
  // No sharing: while any process holds this handle, every other opening of
  // the file fails, and a script that inherited it (IniciarPrograma) keeps
  // the folder after this process is gone, which LockFileEx's lock, let go
  // at the locking process's end, did not. Not inherited by default: only
  // the program started with the lock gets it.
  HANDLE manejador = CreateFileW(local.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (manejador == INVALID_HANDLE_VALUE) {
    const DWORD codigo = GetLastError();
    if (codigo == ERROR_SHARING_VIOLATION) return std::nullopt;
    throw ErrorEjecucion(codigo == ERROR_ACCESS_DENIED || codigo == ERROR_WRITE_PROTECT
                             ? nro_error::kPermisoDenegado
                             : nro_error::kErrorEntradaSalida,
                         "No se pudo abrir " + nombre + " (error " + std::to_string(codigo) + ")");
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(manejador), _O_RDWR | _O_BINARY);
  if (fd < 0) {
    CloseHandle(manejador);
    throw ErrorEjecucion(nro_error::kErrorEntradaSalida, "No se pudo bloquear " + nombre);
  }
  // Closing the last handle, in this process or one that inherited it,
  // releases the lock.
  return Cerrojo(fd);
}

}  // namespace tolvane

#endif

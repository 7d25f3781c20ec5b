#ifdef _WIN32

#include <windows.h>
// After windows.h, which they rely on:
#include <fcntl.h>
#include <io.h>

#include <string>

#include "errors/ErrorEjecucion.h"
#include "os/Ancho.h"
#include "os/Cerrojo.h"
#include "os/Rutas.h"

namespace tolvane {

std::optional<Cerrojo> Cerrojo::Intentar(std::string_view ruta) {
  const std::filesystem::path local = RutaLocal(ruta);
  const std::string nombre = DesdeAncho(local.native());
  // Not inherited (CreateFileW's default): a script started while the lock
  // is held must not keep it after this process has let it go.
  HANDLE manejador = CreateFileW(local.c_str(), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (manejador == INVALID_HANDLE_VALUE) {
    const DWORD codigo = GetLastError();
    throw ErrorEjecucion(codigo == ERROR_ACCESS_DENIED || codigo == ERROR_WRITE_PROTECT
                             ? nro_error::kPermisoDenegado
                             : nro_error::kErrorEntradaSalida,
                         "No se pudo abrir " + nombre + " (error " + std::to_string(codigo) + ")");
  }
  // The whole file's range, a byte beyond any it will ever have; a second
  // handle, in this process or another, is refused while this one holds it.
  OVERLAPPED desde{};
  if (!LockFileEx(manejador, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                  MAXDWORD, &desde)) {
    const DWORD codigo = GetLastError();
    CloseHandle(manejador);
    if (codigo == ERROR_LOCK_VIOLATION || codigo == ERROR_IO_PENDING) return std::nullopt;
    throw ErrorEjecucion(
        nro_error::kErrorEntradaSalida,
        "No se pudo bloquear " + nombre + " (error " + std::to_string(codigo) + ")");
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(manejador), _O_RDWR | _O_BINARY);
  if (fd < 0) {
    CloseHandle(manejador);
    throw ErrorEjecucion(nro_error::kErrorEntradaSalida, "No se pudo bloquear " + nombre);
  }
  // Closing the handle, or the process's end, releases the lock.
  return Cerrojo(fd);
}

}  // namespace tolvane

#endif

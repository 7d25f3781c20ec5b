#ifdef _WIN32

#include <windows.h>
// After windows.h, which they rely on:
#include <fcntl.h>
#include <io.h>

#include "app/programa/BitacoraAbierta.h"

namespace tolvane {
namespace {

HANDLE Manejador(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// The file's identity: its volume and its index on it.
bool Identidad(HANDLE archivo, BY_HANDLE_FILE_INFORMATION& datos) {
  return GetFileInformationByHandle(archivo, &datos) != 0;
}

// A regular file on a disk, judged on the handle opened: no reparse point
// (symbolic link, junction), folder or device.
bool EsComun(HANDLE archivo) {
  BY_HANDLE_FILE_INFORMATION datos{};
  constexpr DWORD kNoComun =
      FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
  return GetFileType(archivo) == FILE_TYPE_DISK && Identidad(archivo, datos) &&
         (datos.dwFileAttributes & kNoComun) == 0;
}

}  // namespace

// Append-only access (no FILE_WRITE_DATA): every write goes to the file's
// end as it is at that moment, whoever else writes. Reading data is asked
// for because LockFileEx wants read or write access, and to see how the file
// ends. Every program shares deletion, so that another one may rotate the
// file while it is open. A reparse point is opened itself, not followed.
BitacoraAbierta::BitacoraAbierta(const std::filesystem::path& ruta) {
  HANDLE archivo = CreateFileW(
      ruta.c_str(), FILE_READ_DATA | FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (archivo == INVALID_HANDLE_VALUE) return;
  if (!EsComun(archivo)) {
    noEsComun_ = true;
    CloseHandle(archivo);
    return;
  }
  // The whole range, a byte beyond any the file will ever have; waits.
  OVERLAPPED desde{};
  if (!LockFileEx(archivo, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &desde)) {
    CloseHandle(archivo);
    return;
  }
  fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(archivo), _O_BINARY);
  if (fd_ < 0) CloseHandle(archivo);
}

BitacoraAbierta::~BitacoraAbierta() {
  if (fd_ >= 0) _close(fd_);
}

bool BitacoraAbierta::Es(const std::filesystem::path& ruta) const {
  HANDLE nombrado = CreateFileW(
      ruta.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (nombrado == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION deNombre{};
  BY_HANDLE_FILE_INFORMATION abierto{};
  const bool leidos = Identidad(nombrado, deNombre) && Identidad(Manejador(fd_), abierto);
  CloseHandle(nombrado);
  return leidos && deNombre.dwVolumeSerialNumber == abierto.dwVolumeSerialNumber &&
         deNombre.nFileIndexHigh == abierto.nFileIndexHigh &&
         deNombre.nFileIndexLow == abierto.nFileIndexLow;
}

long long BitacoraAbierta::Largo() const {
  LARGE_INTEGER largo{};
  return GetFileSizeEx(Manejador(fd_), &largo) ? static_cast<long long>(largo.QuadPart) : 0;
}

bool BitacoraAbierta::TerminaEnLinea() const {
  const long long largo = Largo();
  if (largo == 0) return true;
  OVERLAPPED donde{};
  donde.Offset = static_cast<DWORD>(largo - 1);
  donde.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(largo - 1) >> 32);
  char ultimo = '\n';
  DWORD leidos = 0;
  return ReadFile(Manejador(fd_), &ultimo, 1, &leidos, &donde) && leidos == 1 && ultimo == '\n';
}

bool BitacoraAbierta::Agregar(std::string_view linea) {
  while (!linea.empty()) {
    DWORD escritos = 0;
    if (!WriteFile(Manejador(fd_), linea.data(), static_cast<DWORD>(linea.size()), &escritos,
                   nullptr) ||
        escritos == 0) {
      return false;
    }
    linea.remove_prefix(escritos);
  }
  return true;
}

bool RotarBitacora(const std::filesystem::path& ruta, const std::filesystem::path& anterior) {
  return MoveFileExW(ruta.c_str(), anterior.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

// A scheduled task's standard error reaches no system journal.
bool ErrorAlDiario(const Ambiente& /*ambiente*/) {
  return false;
}

}  // namespace tolvane

#endif

/*
 * Implements the same functions and classes on Windows. Files are opened with CreateFileW on the
 * wide local path, shared as POSIX files are, and each handle is then given to the C runtime as a
 * binary descriptor. This lets the classes keep an int fd_ as on POSIX, while Manejador recovers
 * the handle for Win32 calls. Win32 errors go through ErrnoDeWin32 before ErrorDeSistema, so both
 * systems raise the same numbers. Checks that a file is regular or owner-only are made on the open
 * handle, and writes go through WriteFile at an explicit offset. ruta_ keeps the narrow name for
 * messages, and Ancho turns it back into a wide path where one is needed.
 */
#ifdef _WIN32

#include <windows.h>
// After windows.h, which they rely on:
#include <aclapi.h>
#include <fcntl.h>
#include <io.h>
#include <sddl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "base/ErrorEjecucion.h"
#include "os/Ancho.h"
#include "os/Archivos.h"
#include "os/DiscoComun.h"
#include "os/Rutas.h"

namespace tolvane {
namespace {

// Open files behave as on POSIX: others may read, write, rename or delete
// them meanwhile.
constexpr DWORD kCompartir = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string Nombre(const std::filesystem::path& ruta) {
  // The native wide path becomes narrow text for messages.
  return DesdeAncho(ruta.native());
}

[[noreturn]] void ErrorDeWindows(const Plataforma& sistema, const std::filesystem::path& ruta) {
  // GetLastError is read first, before any other call can change it.
  ErrorDeSistema(sistema, ErrnoDeWin32(GetLastError()), Nombre(ruta));
}

[[noreturn]] void NoEncontrado(const std::filesystem::path& ruta) {
  throw ErrorEjecucion(nro_error::kArchivoNoEncontrado,
                       "No se encontró el archivo: " + Nombre(ruta));
}

DWORD Atributos(const Plataforma& sistema, std::string_view ruta) {
  return GetFileAttributesW(RutaLocal(sistema, ruta).c_str());
}

HANDLE Manejador(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// The descriptor of the C runtime that owns `manejador` from now on, in
// binary mode: no byte is ever translated.
int Descriptor(const Plataforma& sistema, HANDLE manejador, int banderas,
               const std::filesystem::path& ruta) {
  // From here the runtime owns the handle: _close closes it, and CloseHandle must not be used on
  // it.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(manejador), banderas | _O_BINARY);
  if (fd < 0) {
    // On failure the handle is still this code's to close, and the error is reported as EMFILE,
    // too many open files.
    CloseHandle(manejador);
    ErrorDeSistema(sistema, EMFILE, Nombre(ruta));
  }
  return fd;
}

// A regular file, judged on the file actually opened (so that it cannot be
// swapped between the check and the use): no reparse point (symbolic link,
// junction), folder, pipe or device.
void ExigirComun(HANDLE manejador, const std::filesystem::path& ruta) {
  BY_HANDLE_FILE_INFORMATION info{};
  constexpr DWORD kNoComun =
      FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
  // GetFileType refuses pipes and character devices, and the attributes refuse reparse points,
  // folders and devices. A failed GetFileInformationByHandle also refuses.
  if (GetFileType(manejador) == FILE_TYPE_DISK && GetFileInformationByHandle(manejador, &info) &&
      (info.dwFileAttributes & kNoComun) == 0) {
    return;
  }
  CloseHandle(manejador);
  NoEsComun(Nombre(ruta));
}

// The SID of the user the process runs as, as text ("S-1-5-21-...").
std::wstring SidDelUsuario() {
  HANDLE ficha = nullptr;
  // Without a token the result is empty, and SoloDueno then supplies no security attributes.
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &ficha)) return {};
  // The buffer holds 256 bytes aligned as TOKEN_USER, for the user's SID. If the SID does not fit,
  // GetTokenInformation fails and the text stays empty.
  alignas(TOKEN_USER) unsigned char datos[256];
  DWORD largo = 0;
  std::wstring texto;
  if (GetTokenInformation(ficha, TokenUser, datos, sizeof datos, &largo)) {
    wchar_t* sid = nullptr;
    if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(datos)->User.Sid, &sid)) {
      texto = sid;
      // ConvertSidToStringSidW allocates the text, so it is freed with LocalFree.
      LocalFree(sid);
    }
  }
  CloseHandle(ficha);
  return texto;
}

// Owner-only: a protected DACL that lets the user who creates the file and
// the system in, and nobody else.
class SoloDueno {
 public:
  SoloDueno() {
    const std::wstring usuario = SidDelUsuario();
    // With no user SID, descriptor_ stays null and Atributos() returns nullptr, so the file gets
    // its folder's inherited security.
    if (usuario.empty()) return;
    const std::wstring sddl = L"D:P(A;;FA;;;" + usuario + L")(A;;FA;;;SY)";
    // A failed conversion also leaves descriptor_ null, with the same fallback.
    ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                         &descriptor_, nullptr);
    atributos_.nLength = sizeof atributos_;
    atributos_.lpSecurityDescriptor = descriptor_;
  }
  ~SoloDueno() { LocalFree(descriptor_); }
  SoloDueno(const SoloDueno&) = delete;
  SoloDueno& operator=(const SoloDueno&) = delete;
  SECURITY_ATTRIBUTES* Atributos() { return descriptor_ ? &atributos_ : nullptr; }

 private:
  PSECURITY_DESCRIPTOR descriptor_ = nullptr;
  SECURITY_ATTRIBUTES atributos_{};
};

// Writes all of `bytes` at `posicion`, or at the end for -1.
void EscribirEnPosicion(const Plataforma& sistema, int fd, std::int64_t posicion,
                        std::string_view bytes, const std::string& ruta) {
  AntesDe(sistema, CambioEnDisco::kEscribir, std::filesystem::path(Ancho(ruta)));
  std::size_t escritos = 0;
  while (escritos < bytes.size()) {
    OVERLAPPED donde{};
    // -1 becomes an offset of all ones in both halves, which WriteFile on a synchronous handle
    // takes as the end of the file. Otherwise the offset moves forward with each partial write.
    const std::uint64_t en =
        posicion < 0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(posicion) + escritos;
    donde.Offset = static_cast<DWORD>(en);
    donde.OffsetHigh = static_cast<DWORD>(en >> 32);
    // WriteFile takes a DWORD count, so each call writes at most 1 GiB; a 3 GiB buffer takes three
    // calls.
    const auto porEscribir =
        static_cast<DWORD>(std::min<std::size_t>(bytes.size() - escritos, 1u << 30));
    DWORD n = 0;
    if (!WriteFile(Manejador(fd), bytes.data() + escritos, porEscribir, &n, &donde)) {
      ErrorDeSistema(sistema, ErrnoDeWin32(GetLastError()), ruta);
    }
    // A short count is added too, and the next call goes on from there.
    escritos += n;
  }
}

std::uint64_t LargoDe(const Plataforma& sistema, int fd, const std::string& ruta) {
  LARGE_INTEGER largo{};
  if (fd < 0 || !GetFileSizeEx(Manejador(fd), &largo)) {
    // A closed file reports EBADF, as on POSIX.
    ErrorDeSistema(sistema, fd < 0 ? EBADF : ErrnoDeWin32(GetLastError()), ruta);
  }
  return static_cast<std::uint64_t>(largo.QuadPart);
}

HANDLE AbrirParaLeer(const Plataforma& sistema, const std::filesystem::path& local,
                     DWORD banderas) {
  // kCompartir means an open reader never stops others from writing, renaming or deleting the
  // file.
  HANDLE manejador = CreateFileW(local.c_str(), GENERIC_READ, kCompartir, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL | banderas, nullptr);
  if (manejador == INVALID_HANDLE_VALUE) {
    if (ErrnoDeWin32(GetLastError()) == ENOENT) NoEncontrado(local);
    ErrorDeWindows(sistema, local);
  }
  return manejador;
}

[[noreturn]] void DemasiadoGrande(HANDLE manejador, const std::filesystem::path& local,
                                  std::uint64_t maximo) {
  CloseHandle(manejador);
  ArchivoDemasiadoGrande(Nombre(local), maximo);
}

// Reads the open file to its end and closes it, at most `maximo` bytes:
// a larger file is refused before it is read, or as soon as it grows beyond.
std::string LeerHastaElFinal(const Plataforma& sistema, HANDLE manejador,
                             const std::filesystem::path& local, std::uint64_t maximo) {
  std::string contenido;
  LARGE_INTEGER largo{};
  // A failed size query or a size of 0 only skips the early check; the loop still enforces maximo.
  if (GetFileSizeEx(manejador, &largo) && largo.QuadPart > 0) {
    if (static_cast<std::uint64_t>(largo.QuadPart) > maximo) {
      DemasiadoGrande(manejador, local, maximo);
    }
    contenido.reserve(static_cast<std::size_t>(largo.QuadPart) + 1);
  }
  char buffer[kTamanoBuffer];
  for (;;) {
    DWORD leidos = 0;
    if (!ReadFile(manejador, buffer, sizeof buffer, &leidos, nullptr)) {
      const DWORD codigo = GetLastError();
      CloseHandle(manejador);
      ErrorDeSistema(sistema, ErrnoDeWin32(codigo), Nombre(local));
    }
    if (leidos == 0) break;
    // This is checked before each chunk is appended, so a file growing while it is read stops:
    // with 95 bytes held, 10 more and maximo 100, it raises.
    if (contenido.size() + leidos > maximo) DemasiadoGrande(manejador, local, maximo);
    contenido.append(buffer, leidos);
  }
  CloseHandle(manejador);
  return contenido;
}

bool EsSid(PSID sid, WELL_KNOWN_SID_TYPE tipo) {
  return IsWellKnownSid(sid, tipo) != FALSE;
}

// Whether the file's DACL lets anyone but its owner, the system and the
// administrators in: no DACL at all, or an allowing entry for anybody else.
bool AbiertoAOtros(HANDLE manejador) {
  PSID dueno = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(manejador, SE_FILE_OBJECT,
                      OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &dueno, nullptr,
                      &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
    // A DACL that cannot be read counts as open, so the file is refused.
    return true;
  }
  // A null DACL grants everyone full access.
  bool abierto = dacl == nullptr;
  for (DWORD i = 0; !abierto && i < dacl->AceCount; ++i) {
    void* entrada = nullptr;
    // Entries that cannot be read, and denying or other entry types, are skipped; only allowing
    // entries can open the file.
    if (!GetAce(dacl, i, &entrada)) continue;
    const auto* cabecera = static_cast<ACE_HEADER*>(entrada);
    if (cabecera->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    // SidStart is where the SID stored inside the entry begins, so its address is the SID.
    PSID sid = &static_cast<ACCESS_ALLOWED_ACE*>(entrada)->SidStart;
    // An allowing entry for any SID other than the owner, SYSTEM, Administrators, CREATOR OWNER or
    // OWNER RIGHTS marks the file open, and the loop stops at the first one.
    abierto = !(EqualSid(sid, dueno) || EsSid(sid, WinLocalSystemSid) ||
                EsSid(sid, WinBuiltinAdministratorsSid) || EsSid(sid, WinCreatorOwnerSid) ||
                EsSid(sid, WinCreatorOwnerRightsSid));
  }
  // dueno and dacl point into descriptor, so it is freed only after they are used.
  LocalFree(descriptor);
  return abierto;
}

// Judged on the file actually opened, so that it cannot be swapped between
// the check and the read.
void ExigirSoloDelDueno(HANDLE manejador, const std::filesystem::path& local) {
  if (!AbiertoAOtros(manejador)) return;
  CloseHandle(manejador);
  throw ErrorEjecucion(nro_error::kPermisoDenegado,
                       "El archivo " + Nombre(local) +
                           " deja entrar a otros usuarios: déjelo solo para su dueño "
                           "(icacls \"" +
                           Nombre(local) + "\" /inheritance:r /grant:r \"%USERNAME%\":F).");
}

}  // namespace

std::string LeerLocal(const Plataforma& sistema, const std::filesystem::path& local,
                      Lectura lectura, std::uint64_t maximo) {
  const bool soloComun = lectura == Lectura::kSoloComun;
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself rather than its target, so ExigirComun sees
  // the link and refuses it.
  HANDLE manejador = AbrirParaLeer(sistema, local, soloComun ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  if (soloComun) ExigirComun(manejador, local);
  if (lectura == Lectura::kSoloDelDueno) ExigirSoloDelDueno(manejador, local);
  return LeerHastaElFinal(sistema, manejador, local, maximo);
}

bool ExisteArchivo(const Plataforma& sistema, std::string_view ruta) {
  const DWORD atributos = Atributos(sistema, ruta);
  // Anything not marked as a folder counts as a file here.
  return atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// GetFileAttributesW looks at a link itself, not at what it points to.
bool HayAlgoEn(const Plataforma& sistema, std::string_view ruta) {
  return Atributos(sistema, ruta) != INVALID_FILE_ATTRIBUTES;
}

bool EsArchivoComun(const Plataforma& sistema, std::string_view ruta) {
  const DWORD atributos = Atributos(sistema, ruta);
  constexpr DWORD kNoComun =
      FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
  return atributos != INVALID_FILE_ATTRIBUTES && (atributos & kNoComun) == 0;
}

std::uint64_t LargoDeArchivo(const Plataforma& sistema, std::string_view ruta) {
  WIN32_FILE_ATTRIBUTE_DATA datos{};
  // A failed query gives 0, the same as an empty file.
  if (!GetFileAttributesExW(RutaLocal(sistema, ruta).c_str(), GetFileExInfoStandard, &datos))
    return 0;
  return (static_cast<std::uint64_t>(datos.nFileSizeHigh) << 32) | datos.nFileSizeLow;
}

bool ExisteCarpeta(const Plataforma& sistema, std::string_view ruta) {
  const DWORD atributos = Atributos(sistema, ruta);
  return atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void CrearCarpeta(const Plataforma& sistema, std::string_view ruta) {
  const auto local = RutaLocal(sistema, ruta);
  // Under a test's root the drive itself is a folder that may not have been
  // made yet.
  if (const auto padre = local.parent_path();
      !sistema.raiz.empty() && padre.parent_path() == sistema.raiz) {
    // With raiz C:\t and local C:\t\D\datos, padre C:\t\D is made first with any missing parents.
    // Its error is ignored; a real failure shows up at CreateDirectoryW.
    std::error_code error;
    std::filesystem::create_directories(padre, error);
  }
  AntesDe(sistema, CambioEnDisco::kCrearCarpeta, local);
  // With nullptr the folder gets the security its parent hands down. ERROR_ALREADY_EXISTS is
  // accepted only when a folder stands at that name.
  if (!CreateDirectoryW(local.c_str(), nullptr) &&
      !(GetLastError() == ERROR_ALREADY_EXISTS && ExisteCarpeta(sistema, ruta))) {
    ErrorDeWindows(sistema, local);
  }
}

void BorrarArchivo(const Plataforma& sistema, std::string_view ruta) {
  const auto local = RutaLocal(sistema, ruta);
  AntesDe(sistema, CambioEnDisco::kBorrar, local);
  if (!DeleteFileW(local.c_str())) {
    // A missing file raises error 53 with its own message.
    if (ErrnoDeWin32(GetLastError()) == ENOENT) NoEncontrado(local);
    ErrorDeWindows(sistema, local);
  }
}

void MoverArchivo(const Plataforma& sistema, std::string_view origen, std::string_view destino) {
  const auto desde = RutaLocal(sistema, origen);
  const auto hacia = RutaLocal(sistema, destino);
  AntesDe(sistema, CambioEnDisco::kMover, hacia);
  // Write-through: the new name is on disk when the call returns, so that
  // after a power cut the file is found under the name a later step (an
  // order marked in the database) relies on.
  if (!MoveFileExW(desde.c_str(), hacia.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // A missing destination folder also maps to ENOENT. Error 53 for the source comes only when
    // the source is absent; otherwise the destination is named.
    if (ErrnoDeWin32(GetLastError()) == ENOENT && !ExisteArchivo(sistema, origen)) {
      NoEncontrado(desde);
    }
    ErrorDeWindows(sistema, hacia);
  }
}

ArchivoSalida::ArchivoSalida(const Plataforma& sistema, std::string_view ruta, Modo modo,
                             Opciones opciones)
    : sistema_(&sistema),
      sincronizar_(opciones.sincronizar),
      ruta_(DesdeAncho(RutaLocal(sistema, ruta).native())) {
  const auto local = RutaLocal(sistema, ruta);
  AntesDe(sistema, CambioEnDisco::kAbrir, local);
  std::filesystem::path abierta = local;
  // OPEN_ALWAYS keeps an existing file for appending; CREATE_ALWAYS empties or creates it.
  DWORD creacion = modo == Modo::kAgregar ? OPEN_ALWAYS : CREATE_ALWAYS;
  DWORD banderas = FILE_ATTRIBUTE_NORMAL;
  if (opciones.sinEnlaces) banderas |= FILE_FLAG_OPEN_REPARSE_POINT;
  if (opciones.reemplazarAlCerrar && modo == Modo::kReemplazar) {
    // A name of this process's own; one a killed run left is written over.
    temporal_ = ruta_ + ".~" + std::to_string(GetCurrentProcessId());
    abierta = std::filesystem::path(Ancho(temporal_));
    // The result is ignored; usually nothing stands at that name.
    DeleteFileW(abierta.c_str());
    // CREATE_NEW fails if anything appeared at the temporary name, and the reparse flag stops a
    // link there from being followed.
    creacion = CREATE_NEW;
    banderas |= FILE_FLAG_OPEN_REPARSE_POINT;
  }
  // The descriptor is built on every open, used or not, and it must live until CreateFileW
  // returns.
  SoloDueno seguridad;
  // FILE_READ_ATTRIBUTES lets ExigirComun read the file's information through a handle opened for
  // writing.
  HANDLE manejador = CreateFileW(abierta.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, kCompartir,
                                 opciones.soloDueno ? seguridad.Atributos() : nullptr, creacion,
                                 banderas, nullptr);
  // The target is named in the error even when the temporary was being opened.
  if (manejador == INVALID_HANDLE_VALUE) ErrorDeWindows(sistema, local);
  // ExigirComun closes the handle when it refuses it, and a constructor that raises never runs the
  // destructor.
  if (opciones.sinEnlaces) ExigirComun(manejador, local);
  // Vaciar writes at the end offset itself through WriteFile, so every flush appends whatever else
  // was written meanwhile.
  fd_ = Descriptor(sistema, manejador, _O_WRONLY | (modo == Modo::kAgregar ? _O_APPEND : 0), local);
  pendiente_.reserve(kTamanoBuffer);
}

ArchivoSalida::~ArchivoSalida() {
  if (fd_ >= 0) {
    _close(fd_);
    if (!temporal_.empty()) DeleteFileW(Ancho(temporal_).c_str());
  }
}

void ArchivoSalida::Vaciar() {
  // An empty buffer calls neither the hook nor WriteFile.
  if (pendiente_.empty()) return;
  // Appending writes at the end whatever was written there meanwhile.
  EscribirEnPosicion(*sistema_, fd_, -1, pendiente_, ruta_);
  pendiente_.clear();
}

void ArchivoSalida::Cerrar() {
  if (fd_ < 0) return;
  Vaciar();
  const std::filesystem::path local(Ancho(ruta_));
  if (sincronizar_) {
    AntesDe(*sistema_, CambioEnDisco::kSincronizar, local);
    if (!FlushFileBuffers(Manejador(fd_))) {
      ErrorDeSistema(*sistema_, ErrnoDeWin32(GetLastError()), ruta_);
    }
  }
  AntesDe(*sistema_, CambioEnDisco::kCerrar, local);
  const int fd = fd_;
  // fd_ is cleared before close, so a failed close is never retried by the destructor.
  fd_ = -1;
  const std::wstring temporal = Ancho(temporal_);
  if (_close(fd) != 0) {
    const int codigo = errno;
    if (!temporal_.empty()) DeleteFileW(temporal.c_str());
    ErrorDeSistema(*sistema_, codigo, ruta_);
  }
  // Whatever stands at the target (a link, a pipe) is replaced, never
  // written through; write-through as MoverArchivo.
  if (!temporal_.empty() && !MoveFileExW(temporal.c_str(), local.c_str(),
                                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD codigo = GetLastError();
    DeleteFileW(temporal.c_str());
    ErrorDeSistema(*sistema_, ErrnoDeWin32(codigo), ruta_);
  }
}

ArchivoDirecto::ArchivoDirecto(const Plataforma& sistema, std::string_view ruta, bool vaciar)
    : sistema_(&sistema), ruta_(DesdeAncho(RutaLocal(sistema, ruta).native())) {
  const auto local = RutaLocal(sistema, ruta);
  AntesDe(sistema, CambioEnDisco::kAbrir, local);
  // When vaciar is set, CREATE_ALWAYS empties an existing file; otherwise OPEN_ALWAYS creates a
  // missing one and keeps any content.
  HANDLE manejador =
      CreateFileW(local.c_str(), GENERIC_READ | GENERIC_WRITE, kCompartir, nullptr,
                  vaciar ? CREATE_ALWAYS : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (manejador == INVALID_HANDLE_VALUE) ErrorDeWindows(sistema, local);
  fd_ = Descriptor(sistema, manejador, _O_RDWR, local);
}

ArchivoDirecto::~ArchivoDirecto() {
  if (fd_ >= 0) _close(fd_);
}

std::uint64_t ArchivoDirecto::Largo() const {
  return LargoDe(*sistema_, fd_, ruta_);
}

void ArchivoDirecto::EscribirEn(std::uint64_t posicion, std::string_view bytes) {
  EscribirEnPosicion(*sistema_, fd_, static_cast<std::int64_t>(posicion), bytes, ruta_);
}

void ArchivoDirecto::Cerrar() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  if (_close(fd) != 0) ErrorDeSistema(*sistema_, errno, ruta_);
}

ArchivoPorPartes::ArchivoPorPartes(const Plataforma& sistema, const std::filesystem::path& local)
    : sistema_(&sistema), ruta_(Nombre(local)) {
  // The reparse flag opens a link itself, so ExigirComun refuses it instead of reading the target.
  HANDLE manejador = AbrirParaLeer(sistema, local, FILE_FLAG_OPEN_REPARSE_POINT);
  ExigirComun(manejador, local);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(manejador, &info)) {
    const DWORD codigo = GetLastError();
    CloseHandle(manejador);
    ErrorDeSistema(sistema, ErrnoDeWin32(codigo), ruta_);
  }
  largo_ = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  // FILETIME counts 100 ns from 1601; the system clock from 1970.
  constexpr std::uint64_t kDe1601A1970 = 116444736000000000ULL;
  const std::uint64_t intervalos =
      (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
      info.ftLastWriteTime.dwLowDateTime;
  // Subtracting the offset moves the count to the 1970 epoch, and the 100 ns ticks are converted
  // to the system clock's own.
  modificado_ = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::duration<long long, std::ratio<1, 10000000>>(
              static_cast<long long>(intervalos) - static_cast<long long>(kDe1601A1970))));
  // The handle goes to the runtime only after every check, because the failure paths above close
  // it with CloseHandle.
  fd_ = Descriptor(sistema, manejador, _O_RDONLY, local);
}

ArchivoPorPartes::~ArchivoPorPartes() {
  if (fd_ >= 0) _close(fd_);
}

bool ArchivoPorPartes::Leer(std::string& destino, std::size_t maximo) {
  const std::size_t antes = destino.size();
  // The string grows first so that ReadFile fills it in place, and is then cut to what was read. A
  // read takes at most 1 GiB because the count is a DWORD.
  destino.resize(antes + maximo);
  DWORD leidos = 0;
  const auto porLeer = static_cast<DWORD>(std::min<std::size_t>(maximo, 1u << 30));
  // With no OVERLAPPED, reads follow the handle's own position, from the start onward.
  const bool bien = ReadFile(Manejador(fd_), destino.data() + antes, porLeer, &leidos, nullptr);
  // The error is read straight after ReadFile, before resize could change it.
  const DWORD codigo = GetLastError();
  destino.resize(antes + leidos);
  if (!bien) ErrorDeSistema(*sistema_, ErrnoDeWin32(codigo), ruta_);
  // Success with 0 bytes is the end of the file.
  return leidos > 0;
}

// The file has a name on Windows, but nobody else may open it and it goes
// when its handle closes, also when the process dies.
ArchivoTemporal::ArchivoTemporal(const Plataforma& sistema)
    : sistema_(&sistema), carpeta_(CarpetaDeTemporales(sistema)) {
  const std::filesystem::path carpeta = RutaLocal(sistema, carpeta_);
  std::random_device azar;
  // The name combines the process id with a random number. ERROR_FILE_EXISTS picks a new number
  // while intento is below 100; any other failure, or a collision after that, raises.
  for (int intento = 0; fd_ < 0; ++intento) {
    const std::filesystem::path nombre =
        carpeta / (L"tolvane-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                   std::to_wstring(azar()) + L".tmp");
    AntesDe(sistema, CambioEnDisco::kAbrir, nombre);
    SoloDueno seguridad;
    // Share mode 0 keeps every other open out. DELETE access is needed for
    // FILE_FLAG_DELETE_ON_CLOSE, and SoloDueno's DACL admits only this user and SYSTEM.
    HANDLE manejador =
        CreateFileW(nombre.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, seguridad.Atributos(),
                    CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (manejador == INVALID_HANDLE_VALUE) {
      // The error is read again here, before any other call is made.
      if (GetLastError() == ERROR_FILE_EXISTS && intento < 100) continue;
      ErrorDeSistema(sistema, ErrnoDeWin32(GetLastError()), carpeta_);
    }
    // The loop ends once fd_ is a valid descriptor.
    fd_ = Descriptor(sistema, manejador, _O_RDWR, nombre);
  }
}

ArchivoTemporal::~ArchivoTemporal() {
  if (fd_ >= 0) _close(fd_);
}

void ArchivoTemporal::Escribir(std::string_view bytes) {
  // Writes go at the end recorded in escritos_, independent of the read position.
  EscribirEnPosicion(*sistema_, fd_, static_cast<std::int64_t>(escritos_), bytes, carpeta_);
  escritos_ += bytes.size();
}

std::string ArchivoTemporal::Leer(std::size_t largo) {
  std::string bytes(largo, '\0');
  std::size_t leidos = 0;
  while (leidos < largo) {
    OVERLAPPED donde{};
    const std::uint64_t en = leidos_ + leidos;
    donde.Offset = static_cast<DWORD>(en);
    donde.OffsetHigh = static_cast<DWORD>(en >> 32);
    DWORD n = 0;
    const auto porLeer = static_cast<DWORD>(std::min<std::size_t>(largo - leidos, 1u << 30));
    // Zero bytes means asking beyond what was written, which is reported as EIO.
    if (!ReadFile(Manejador(fd_), bytes.data() + leidos, porLeer, &n, &donde) || n == 0) {
      ErrorDeSistema(*sistema_, n == 0 ? EIO : ErrnoDeWin32(GetLastError()), carpeta_);
    }
    leidos += n;
  }
  // The read position advances only after the whole request is filled.
  leidos_ += largo;
  return bytes;
}

}  // namespace tolvane

#endif

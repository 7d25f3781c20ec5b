/*
 * Implements the file layer on POSIX. Every change first passes AntesDe with its CambioEnDisco
 * kind and the local path, then makes the system call, and errno failures go to ErrorDeSistema;
 * ENOENT becomes error 53 where the file itself is missing. Readers open, check the open
 * descriptor (a regular file, or owner-only mode bits), then read to the end in LeerHastaElFinal,
 * which also closes it. Each class holds one descriptor, and each Cerrar sets fd_ to -1 before
 * closing, so its destructor never closes it a second time.
 */
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/ErrorEjecucion.h"
#include "os/Archivos.h"
#include "os/Codificacion.h"
#include "os/DiscoComun.h"
#include "os/Permisos.h"
#include "os/Rutas.h"

namespace tolvane {
namespace {

// Writes all of `bytes` at `posicion`, whatever the system takes per call.
void EscribirEnPosicion(const Plataforma& sistema, int fd, std::uint64_t posicion,
                        std::string_view bytes, const std::string& ruta) {
  // The hook runs once per call, before any byte is written, not once per pwrite.
  AntesDe(sistema, CambioEnDisco::kEscribir, ruta);
  std::size_t escritos = 0;
  while (escritos < bytes.size()) {
    // pwrite leaves the descriptor's own offset alone, so reads by pread in ArchivoTemporal keep
    // their own position. A short write advances escritos and the loop writes the rest: if 10 of
    // 16 bytes are taken, the last 6 go to posicion+10.
    const ssize_t n = ::pwrite(fd, bytes.data() + escritos, bytes.size() - escritos,
                               static_cast<off_t>(posicion + escritos));
    if (n < 0) {
      // A signal came before anything was written, so the same call is made again.
      if (errno == EINTR) continue;
      ErrorDeSistema(sistema, errno, ruta);
    }
    escritos += static_cast<std::size_t>(n);
  }
}

}  // namespace

bool ExisteArchivo(const Plataforma& sistema, std::string_view ruta) {
  struct stat info {};
  // stat follows links, so a link to a regular file counts here, unlike in EsArchivoComun.
  return ::stat(RutaLocal(sistema, ruta).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool HayAlgoEn(const Plataforma& sistema, std::string_view ruta) {
  struct stat info {};
  return ::lstat(RutaLocal(sistema, ruta).c_str(), &info) == 0;
}

bool EsArchivoComun(const Plataforma& sistema, std::string_view ruta) {
  struct stat info {};
  return ::lstat(RutaLocal(sistema, ruta).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::uint64_t LargoDeArchivo(const Plataforma& sistema, std::string_view ruta) {
  struct stat info {};
  // A failed lstat gives 0, the same as an empty file. A link reports its own size, not its
  // target's.
  if (::lstat(RutaLocal(sistema, ruta).c_str(), &info) != 0 || info.st_size < 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

bool ExisteCarpeta(const Plataforma& sistema, std::string_view ruta) {
  struct stat info {};
  return ::stat(RutaLocal(sistema, ruta).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void CrearCarpeta(const Plataforma& sistema, std::string_view ruta) {
  const auto local = RutaLocal(sistema, ruta);
  // The root of a drive always exists on the suite's platform; here it is a
  // folder under the root that may not have been made yet.
  if (const auto padre = local.parent_path(); padre.parent_path() == sistema.raiz) {
    std::error_code error;
    CrearCarpetasPropias(padre, error);
  }
  AntesDe(sistema, CambioEnDisco::kCrearCarpeta, local);
  // EEXIST is accepted only when a folder stands there (stat follows links); a file of that name
  // still raises.
  if (::mkdir(local.c_str(), kPermisosCarpeta) != 0 &&
      !(errno == EEXIST && ExisteCarpeta(sistema, ruta))) {
    ErrorDeSistema(sistema, errno, local.string());
  }
}

void BorrarArchivo(const Plataforma& sistema, std::string_view ruta) {
  const auto local = RutaLocal(sistema, ruta);
  AntesDe(sistema, CambioEnDisco::kBorrar, local);
  if (::unlink(local.c_str()) != 0) {
    // A missing file raises error 53 with its own message instead of the generic mapping.
    if (errno == ENOENT) {
      throw ErrorEjecucion(nro_error::kArchivoNoEncontrado,
                           "No se encontró el archivo: " + local.string());
    }
    ErrorDeSistema(sistema, errno, local.string());
  }
}

void MoverArchivo(const Plataforma& sistema, std::string_view origen, std::string_view destino) {
  const auto desde = RutaLocal(sistema, origen);
  const auto hacia = RutaLocal(sistema, destino);
  // The hook sees the destination, not the source.
  AntesDe(sistema, CambioEnDisco::kMover, hacia);
  if (::rename(desde.c_str(), hacia.c_str()) != 0) {
    // A missing destination folder also gives ENOENT. Error 53 for the source is raised only when
    // the source really is absent; otherwise the destination is named.
    if (errno == ENOENT && !ExisteArchivo(sistema, origen)) {
      throw ErrorEjecucion(nro_error::kArchivoNoEncontrado,
                           "No se encontró el archivo: " + desde.string());
    }
    ErrorDeSistema(sistema, errno, hacia.string());
  }
  // The new name on disk too, so that after a power cut the file is found
  // under the name a later step (an order marked in the database) relies
  // on. A file system that cannot do it keeps its own order.
  if (const int carpeta = ::open(hacia.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      carpeta >= 0) {
    ::fsync(carpeta);
    ::close(carpeta);
  }
}

namespace {

// Judged on the file actually opened, so that it cannot be swapped between
// the check and the use.
void ExigirComun(int fd, const std::string& ruta) {
  struct stat info {};
  // A failed fstat counts as not regular.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return;
  ::close(fd);
  // The descriptor is closed before the refusal because the caller never gets it back.
  NoEsComun(ruta);
}

int AbrirParaLeer(const Plataforma& sistema, const std::filesystem::path& local, int flags) {
  // O_CLOEXEC keeps the descriptor out of any program this process starts.
  const int fd = ::open(local.c_str(), O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0) {
    if (errno == ENOENT) {
      throw ErrorEjecucion(nro_error::kArchivoNoEncontrado,
                           "No se encontró el archivo: " + local.string());
    }
    // With O_NOFOLLOW, ELOOP means the final component is a symbolic link, so it is reported as
    // not a regular file (error 70) rather than as an I/O error.
    if (errno == ELOOP && (flags & O_NOFOLLOW) != 0) NoEsComun(local.string());
    ErrorDeSistema(sistema, errno, local.string());
  }
  return fd;
}

[[noreturn]] void DemasiadoGrande(int fd, const std::filesystem::path& local,
                                  std::uint64_t maximo) {
  ::close(fd);
  ArchivoDemasiadoGrande(local.string(), maximo);
}

// Reads the open file `fd` to its end and closes it. The text is made the
// size of the file at once: a large file is never held twice while it grows.
// A file of more than `maximo` bytes is refused before it is read, or as
// soon as it grows beyond that.
std::string LeerHastaElFinal(const Plataforma& sistema, int fd, const std::filesystem::path& local,
                             std::uint64_t maximo) {
  std::string contenido;
  struct stat info {};
  // The size comes from the open file. A failed fstat or a size of 0, as a pipe may show, only
  // skips the early check and the reservation; the loop still enforces maximo.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    if (static_cast<std::uint64_t>(info.st_size) > maximo) DemasiadoGrande(fd, local, maximo);
    contenido.reserve(static_cast<std::size_t>(info.st_size) + 1);
  }
  char buffer[kTamanoBuffer];
  for (;;) {
    const ssize_t leidos = ::read(fd, buffer, sizeof buffer);
    if (leidos < 0) {
      if (errno == EINTR) continue;
      // errno is saved before close, which may change it.
      const int codigo = errno;
      ::close(fd);
      ErrorDeSistema(sistema, codigo, local.string());
    }
    if (leidos == 0) break;
    // This is checked per chunk, so a file that grows after fstat still stops. With maximo 100 and
    // 90 bytes held, a chunk of 20 raises before it is appended.
    if (contenido.size() + static_cast<std::uint64_t>(leidos) > maximo) {
      DemasiadoGrande(fd, local, maximo);
    }
    contenido.append(buffer, static_cast<std::size_t>(leidos));
  }
  ::close(fd);
  return contenido;
}

// The file opened is judged, so that it cannot be swapped between the check
// and the read.
void ExigirSoloDelDueno(const Plataforma& sistema, int fd, const std::filesystem::path& local) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int codigo = errno;
    ::close(fd);
    ErrorDeSistema(sistema, codigo, local.string());
  }
  // Any group or other bit (read, write or execute) refuses the file. Mode 0640 leaves 0040 here
  // and is refused; 0600 passes.
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    ::close(fd);
    char permisos[8];
    // The permission bits, with setuid, setgid and sticky, are printed as four octal digits for
    // the message.
    std::snprintf(permisos, sizeof permisos, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    throw ErrorEjecucion(nro_error::kPermisoDenegado,
                         "El archivo " + local.string() + " tiene permisos " + permisos +
                             ": otros usuarios pueden leerlo o cambiarlo. Déjelo solo para su "
                             "dueño (chmod 600).");
  }
}

}  // namespace

std::string LeerLocal(const Plataforma& sistema, const std::filesystem::path& local,
                      Lectura lectura, std::uint64_t maximo) {
  const bool soloComun = lectura == Lectura::kSoloComun;
  // Only kSoloComun adds O_NOFOLLOW, which refuses a link, and O_NONBLOCK, so that opening a FIFO
  // with no writer returns at once instead of waiting. The regular-file check then runs on the
  // descriptor.
  const int fd = AbrirParaLeer(sistema, local, soloComun ? O_NOFOLLOW | O_NONBLOCK : 0);
  if (soloComun) ExigirComun(fd, local.string());
  if (lectura == Lectura::kSoloDelDueno) ExigirSoloDelDueno(sistema, fd, local);
  return LeerHastaElFinal(sistema, fd, local, maximo);
}

ArchivoSalida::ArchivoSalida(const Plataforma& sistema, std::string_view ruta, Modo modo,
                             Opciones opciones)
    : sistema_(&sistema),
      sincronizar_(opciones.sincronizar),
      ruta_(RutaLocal(sistema, ruta).string()) {
  // kAgregar keeps the content and appends; kReemplazar truncates. kPermisosArchivo applies only
  // when the file is created.
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (modo == Modo::kAgregar ? O_APPEND : O_TRUNC);
  if (opciones.sinEnlaces) flags |= O_NOFOLLOW | O_NONBLOCK;
  AntesDe(sistema, CambioEnDisco::kAbrir, ruta_);
  std::string abierta = ruta_;
  if (opciones.reemplazarAlCerrar && modo == Modo::kReemplazar) {
    // A name of this process's own; one a killed run left is written over.
    temporal_ = ruta_ + ".~" + std::to_string(::getpid());
    ::unlink(temporal_.c_str());
    // The leftover temporary is unlinked first; its result is ignored. O_EXCL with O_NOFOLLOW
    // makes the open fail if anything, even a link, appears at that name after the unlink, so
    // nothing placed there is written through.
    flags |= O_EXCL | O_NOFOLLOW;
    abierta = temporal_;
  }
  fd_ = ::open(abierta.c_str(), flags, kPermisosArchivo);
  if (fd_ < 0) {
    // ELOOP comes from O_NOFOLLOW on a link, and ENXIO from O_NONBLOCK on a FIFO with no reader.
    // Both are reported as not a regular file.
    if (errno == ELOOP || errno == ENXIO) NoEsComun(ruta_);
    ErrorDeSistema(sistema, errno, ruta_);
  }
  if (opciones.sinEnlaces) {
    const int fd = fd_;
    // fd_ is cleared while ExigirComun runs because ExigirComun closes the descriptor when it
    // refuses it.
    fd_ = -1;
    ExigirComun(fd, ruta_);
    fd_ = fd;
  }
  pendiente_.reserve(kTamanoBuffer);
}

ArchivoSalida::~ArchivoSalida() {
  if (fd_ >= 0) {
    ::close(fd_);
    // A temporary that was never renamed into place is removed, leaving the target as it was.
    if (!temporal_.empty()) ::unlink(temporal_.c_str());
  }
}

void ArchivoSalida::Vaciar() {
  std::size_t escritos = 0;
  // The hook runs only when there is something to write.
  if (!pendiente_.empty()) AntesDe(*sistema_, CambioEnDisco::kEscribir, ruta_);
  while (escritos < pendiente_.size()) {
    const ssize_t n = ::write(fd_, pendiente_.data() + escritos, pendiente_.size() - escritos);
    if (n < 0) {
      if (errno == EINTR) continue;
      ErrorDeSistema(*sistema_, errno, ruta_);
    }
    escritos += static_cast<std::size_t>(n);
  }
  pendiente_.clear();
}

void ArchivoSalida::Cerrar() {
  // Closing a second time does nothing.
  if (fd_ < 0) return;
  Vaciar();
  if (sincronizar_) {
    AntesDe(*sistema_, CambioEnDisco::kSincronizar, ruta_);
    if (::fsync(fd_) != 0) ErrorDeSistema(*sistema_, errno, ruta_);
  }
  AntesDe(*sistema_, CambioEnDisco::kCerrar, ruta_);
  const int fd = fd_;
  // fd_ is cleared before close because the descriptor is gone even when close fails, so it is
  // never closed again.
  fd_ = -1;
  if (::close(fd) != 0) {
    const int codigo = errno;
    if (!temporal_.empty()) ::unlink(temporal_.c_str());
    ErrorDeSistema(*sistema_, codigo, ruta_);
  }
  // The rename comes only after every byte is written and the file is closed. A reader of ruta_
  // therefore sees either the old file or the complete new one.
  if (!temporal_.empty() && ::rename(temporal_.c_str(), ruta_.c_str()) != 0) {
    const int codigo = errno;
    ::unlink(temporal_.c_str());
    ErrorDeSistema(*sistema_, codigo, ruta_);
  }
}

ArchivoDirecto::ArchivoDirecto(const Plataforma& sistema, std::string_view ruta, bool vaciar)
    : sistema_(&sistema), ruta_(RutaLocal(sistema, ruta).string()) {
  AntesDe(sistema, CambioEnDisco::kAbrir, ruta_);
  fd_ = ::open(ruta_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | (vaciar ? O_TRUNC : 0),
               kPermisosArchivo);
  if (fd_ < 0) ErrorDeSistema(sistema, errno, ruta_);
}

ArchivoDirecto::~ArchivoDirecto() {
  if (fd_ >= 0) ::close(fd_);
}

std::uint64_t ArchivoDirecto::Largo() const {
  struct stat info {};
  // A closed file reports EBADF.
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
    ErrorDeSistema(*sistema_, fd_ < 0 ? EBADF : errno, ruta_);
  }
  return static_cast<std::uint64_t>(info.st_size);
}

void ArchivoDirecto::EscribirEn(std::uint64_t posicion, std::string_view bytes) {
  EscribirEnPosicion(*sistema_, fd_, posicion, bytes, ruta_);
}

void ArchivoDirecto::Cerrar() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) ErrorDeSistema(*sistema_, errno, ruta_);
}

ArchivoPorPartes::ArchivoPorPartes(const Plataforma& sistema, const std::filesystem::path& local)
    : sistema_(&sistema), ruta_(local.string()) {
  fd_ = AbrirParaLeer(sistema, local, O_NOFOLLOW | O_NONBLOCK);
  // A constructor that raises never runs the destructor, so every failure path closes the
  // descriptor itself: ExigirComun on refusal, and the branch below on fstat failure.
  ExigirComun(fd_, ruta_);
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    const int codigo = errno;
    ::close(fd_);
    fd_ = -1;
    ErrorDeSistema(sistema, codigo, ruta_);
  }
  largo_ = static_cast<std::uint64_t>(info.st_size);
  // st_mtim (seconds and nanoseconds since 1970) is converted to the system clock's own tick.
  modificado_ = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(info.st_mtim.tv_sec) +
          std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
}

ArchivoPorPartes::~ArchivoPorPartes() {
  if (fd_ >= 0) ::close(fd_);
}

bool ArchivoPorPartes::Leer(std::string& destino, std::size_t maximo) {
  const std::size_t antes = destino.size();
  // The string grows by maximo first so that read fills it in place. It is then cut back to what
  // was read, and to its old size on end of file or error.
  destino.resize(antes + maximo);
  ssize_t leidos = 0;
  do {
    leidos = ::read(fd_, destino.data() + antes, maximo);
  } while (leidos < 0 && errno == EINTR);
  // errno is saved before resize, which could change it.
  const int codigo = errno;
  destino.resize(antes + static_cast<std::size_t>(std::max<ssize_t>(leidos, 0)));
  if (leidos < 0) ErrorDeSistema(*sistema_, codigo, ruta_);
  // A short read is not the end; only 0 bytes means end of file.
  return leidos > 0;
}

ArchivoTemporal::ArchivoTemporal(const Plataforma& sistema)
    : sistema_(&sistema), carpeta_(CarpetaDeTemporales(sistema)) {
  std::string plantilla = carpeta_ + "/tolvane-XXXXXX";
  AntesDe(sistema, CambioEnDisco::kAbrir, plantilla);
  // mkostemp replaces the six X with a unique suffix and creates the file with mode 0600. The name
  // is unlinked right away: the open descriptor keeps the data, and the space is freed when it
  // closes, even if the process dies.
  fd_ = ::mkostemp(plantilla.data(), O_CLOEXEC);
  if (fd_ < 0) ErrorDeSistema(sistema, errno, carpeta_);
  ::unlink(plantilla.c_str());
}

ArchivoTemporal::~ArchivoTemporal() {
  if (fd_ >= 0) ::close(fd_);
}

void ArchivoTemporal::Escribir(std::string_view bytes) {
  // Each write goes at the end recorded in escritos_, whatever has been read.
  EscribirEnPosicion(*sistema_, fd_, escritos_, bytes, carpeta_);
  escritos_ += bytes.size();
}

std::string ArchivoTemporal::Leer(std::size_t largo) {
  std::string bytes(largo, '\0');
  std::size_t leidos = 0;
  while (leidos < largo) {
    // pread at leidos_ gives reads their own position on the same descriptor as the writes.
    const ssize_t n =
        ::pread(fd_, bytes.data() + leidos, largo - leidos, static_cast<off_t>(leidos_ + leidos));
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes means asking beyond what was written, which is reported as EIO. With 5 bytes
    // written, Leer(8) raises.
    if (n <= 0) ErrorDeSistema(*sistema_, n < 0 ? errno : EIO, carpeta_);
    leidos += static_cast<std::size_t>(n);
  }
  // The read position advances only once the whole request has arrived.
  leidos_ += largo;
  return bytes;
}

}  // namespace tolvane

#endif

/*
 * POSIX side of the open journal: the constructor opens the file for appending and takes an
 * exclusive flock, and closing the descriptor in the destructor lets the lock go. Between the two,
 * Es compares device and inode with what the name now holds, to detect a rotation by another
 * program, while Largo and TerminaEnLinea look at the size and the last byte before Agregar
 * writes. RotarBitacora renames, and ErrorAlDiario matches JOURNAL_STREAM against standard error.
 */
#ifndef _WIN32

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "app/programa/BitacoraAbierta.h"
#include "os/Permisos.h"
#include "os/Plataforma.h"

namespace tolvane {

// Read access too, to see how the file ends; O_NONBLOCK so that a pipe
// standing as the journal is opened at once, then refused.
BitacoraAbierta::BitacoraAbierta(const std::filesystem::path& ruta)
    : fd_(::open(ruta.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                 kPermisosArchivo)) {
  struct stat datos {};
  if (fd_ < 0) {
    // O_NOFOLLOW fails with ELOOP when the name is a symbolic link, so only that counts as "not a
    // regular file"; any other error, such as a denied permission, is reported as a failed write.
    noEsComun_ = errno == ELOOP;
    return;
  }
  // A pipe or device, opened at once thanks to O_NONBLOCK, is closed here without being written
  // to.
  if (::fstat(fd_, &datos) != 0 || !S_ISREG(datos.st_mode)) {
    noEsComun_ = true;
    ::close(fd_);
    fd_ = -1;
    return;
  }
  // Waits for other programs' lock; a signal interrupting the wait retries it.
  while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
  }
}

BitacoraAbierta::~BitacoraAbierta() {
  if (fd_ >= 0) ::close(fd_);
}

bool BitacoraAbierta::Es(const std::filesystem::path& ruta) const {
  struct stat abierto {};
  struct stat nombrado {};
  // lstat, so a link placed at the name is compared as itself, never matched to the file it points
  // to.
  return ::fstat(fd_, &abierto) == 0 && ::lstat(ruta.c_str(), &nombrado) == 0 &&
         abierto.st_dev == nombrado.st_dev && abierto.st_ino == nombrado.st_ino;
}

long long BitacoraAbierta::Largo() const {
  struct stat datos {};
  return ::fstat(fd_, &datos) == 0 ? static_cast<long long>(datos.st_size) : 0;
}

bool BitacoraAbierta::TerminaEnLinea() const {
  const long long largo = Largo();
  char ultimo = '\n';
  // pread reads at an offset without moving the file position; with O_APPEND, writes go to the end
  // regardless.
  return largo == 0 ||
         (::pread(fd_, &ultimo, 1, static_cast<off_t>(largo - 1)) == 1 && ultimo == '\n');
}

bool BitacoraAbierta::Agregar(std::string_view linea) {
  while (!linea.empty()) {
    // A short write loops over the rest; a write interrupted by a signal is retried.
    const ssize_t escritos = ::write(fd_, linea.data(), linea.size());
    if (escritos < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    linea.remove_prefix(static_cast<std::size_t>(escritos));
  }
  return true;
}

bool RotarBitacora(const std::filesystem::path& ruta, const std::filesystem::path& anterior) {
  // On one filesystem, rename replaces `anterior` in a single step.
  return ::rename(ruta.c_str(), anterior.c_str()) == 0;
}

// systemd names the stream in JOURNAL_STREAM as "device:inode"; a child
// whose standard error was sent elsewhere inherits the variable but not the
// stream.
bool ErrorAlDiario(const Ambiente& ambiente) {
  const auto flujo = ambiente.Variable("JOURNAL_STREAM");
  if (!flujo) return false;
  unsigned long long dispositivo = 0;
  unsigned long long nodo = 0;
  const char* fin = flujo->data() + flujo->size();
  // "8:12345" gives device 8, then the colon, then inode 12345.
  const auto [dos, e1] = std::from_chars(flujo->data(), fin, dispositivo);
  if (e1 != std::errc() || dos == fin || *dos != ':') return false;
  const auto [resto, e2] = std::from_chars(dos + 1, fin, nodo);
  // Any character after the inode rejects the value.
  if (e2 != std::errc() || resto != fin) return false;
  struct stat flujoError {};
  return ::fstat(STDERR_FILENO, &flujoError) == 0 &&
         static_cast<unsigned long long>(flujoError.st_dev) == dispositivo &&
         static_cast<unsigned long long>(flujoError.st_ino) == nodo;
}

}  // namespace tolvane

#endif

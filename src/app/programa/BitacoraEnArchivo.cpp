// The run journal on disk: JSON Lines in the data folder, each line added
// with one write to a file opened for appending, so that runs of several
// programs never mix their lines and a run that dies leaves at most one
// unfinished last line, which readers skip.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <iostream>

#include "app/programa/Bitacora.h"
#include "os/Plataforma.h"

namespace tolvane {
namespace {

constexpr long long kLargoMaximo = 1024 * 1024;

long long LargoMaximo() {
  const auto valor = Os().ambiente->Variable("TOLVANE_BITACORA_MAX");
  long long largo = 0;
  if (valor &&
      std::from_chars(valor->data(), valor->data() + valor->size(), largo).ec == std::errc() &&
      largo > 0) {
    return largo;
  }
  return kLargoMaximo;
}

// An open journal file, locked against the other programs' rotation and
// writing while it is held.
class Descriptor {
 public:
  explicit Descriptor(const std::filesystem::path& ruta)
      : fd_(::open(ruta.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644)) {
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  explicit operator bool() const { return fd_ >= 0; }
  int fd() const { return fd_; }

  // Whether `ruta` still names this file: another program may have rotated
  // it while this one waited for the lock.
  bool Es(const std::filesystem::path& ruta) const {
    struct stat abierto {};
    struct stat nombrado {};
    return ::fstat(fd_, &abierto) == 0 && ::stat(ruta.c_str(), &nombrado) == 0 &&
           abierto.st_dev == nombrado.st_dev && abierto.st_ino == nombrado.st_ino;
  }

  long long Largo() const {
    struct stat datos {};
    return ::fstat(fd_, &datos) == 0 ? static_cast<long long>(datos.st_size) : 0;
  }

 private:
  int fd_;
};

// The file `ruta`, locked, rotated first when `linea` would make it outgrow
// its bound.
std::unique_ptr<Descriptor> AbrirParaAgregar(const std::filesystem::path& ruta,
                                             const std::filesystem::path& anterior,
                                             std::size_t linea) {
  for (int intento = 0; intento < 3; ++intento) {
    auto abierto = std::make_unique<Descriptor>(ruta);
    if (!*abierto) return nullptr;
    if (!abierto->Es(ruta)) continue;
    if (abierto->Largo() == 0 ||
        abierto->Largo() + static_cast<long long>(linea) <= LargoMaximo()) {
      return abierto;
    }
    if (::rename(ruta.c_str(), anterior.c_str()) != 0) return abierto;
  }
  return nullptr;
}

// Whether standard error goes to the system's journal: systemd names that
// stream in JOURNAL_STREAM as "device:inode"; a child whose standard error
// was sent elsewhere inherits the variable but not the stream.
bool ErrorAlDiario() {
  const auto flujo = Os().ambiente->Variable("JOURNAL_STREAM");
  if (!flujo) return false;
  unsigned long long dispositivo = 0;
  unsigned long long nodo = 0;
  const char* fin = flujo->data() + flujo->size();
  const auto [dos, e1] = std::from_chars(flujo->data(), fin, dispositivo);
  if (e1 != std::errc() || dos == fin || *dos != ':') return false;
  const auto [resto, e2] = std::from_chars(dos + 1, fin, nodo);
  if (e2 != std::errc() || resto != fin) return false;
  struct stat flujoError {};
  return ::fstat(STDERR_FILENO, &flujoError) == 0 &&
         static_cast<unsigned long long>(flujoError.st_dev) == dispositivo &&
         static_cast<unsigned long long>(flujoError.st_ino) == nodo;
}

bool EscribirTodo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t escritos = ::write(fd, bytes.data(), bytes.size());
    if (escritos < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(escritos));
  }
  return true;
}

class BitacoraEnArchivo : public Bitacora {
 public:
  void Registrar(const RegistroDeEjecucion& registro) override {
    try {
      const std::string linea = LineaDeRegistro(registro) + "\n";
      if (ErrorAlDiario()) std::cerr << "tolvane: " << linea << std::flush;
      // The journal is the one file a run makes in a data folder it finds
      // missing: a run that found no station says so there too.
      std::error_code sinCarpeta;
      std::filesystem::create_directories(ArchivoDeBitacora().parent_path(), sinCarpeta);
      const std::unique_ptr<Descriptor> archivo =
          AbrirParaAgregar(ArchivoDeBitacora(), ArchivoDeBitacoraAnterior(), linea.size());
      if (!archivo || !EscribirTodo(archivo->fd(), linea)) {
        std::cerr << "tolvane: no se pudo escribir en " << ArchivoDeBitacora().string() << '\n';
      }
    } catch (const std::exception& error) {
      std::cerr << "tolvane: no se pudo escribir la bitácora: " << error.what() << '\n';
    }
  }
};

}  // namespace

std::unique_ptr<Bitacora> BitacoraDeLaEstacion() {
  return std::make_unique<BitacoraEnArchivo>();
}

}  // namespace tolvane

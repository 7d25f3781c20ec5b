#pragma once

#include <optional>
#include <string_view>

#include "os/Plataforma.h"

namespace tolvane {

// An advisory lock on a file, held by this process while the object lives.
// Two holders never have the same file locked at once, whether in two
// processes or twice in one; the operating system releases the lock of a
// process that dies, so a killed program leaves nothing to clean up. The
// file itself is created when missing and never written.
class Cerrojo {
 public:
  // Takes the lock on the file at the suite path `ruta` (on `sistema`)
  // without waiting; nullopt while another holder has it. Raises
  // ErrorEjecucion when the file cannot be opened.
  static std::optional<Cerrojo> Intentar(const Plataforma& sistema, std::string_view ruta);

  Cerrojo(Cerrojo&& otro) noexcept;
  Cerrojo& operator=(Cerrojo&& otro) noexcept;
  Cerrojo(const Cerrojo&) = delete;
  Cerrojo& operator=(const Cerrojo&) = delete;
  ~Cerrojo();

  // What a started program inherits to hold the lock with this process
  // (IniciarPrograma).
  int Descriptor() const noexcept { return fd_; }

 private:
  explicit Cerrojo(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace tolvane

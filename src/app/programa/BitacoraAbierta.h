#pragma once

#include <filesystem>
#include <string_view>

#include "os/Plataforma.h"

namespace tolvane {

// The journal file opened for appending (created when missing) and locked,
// waiting for the lock, against the other programs' rotation and writing
// while it is held; closing it lets the lock go. Only a regular file is
// opened: a link standing as the journal is not followed and a pipe never
// holds the opening (on Windows: a reparse point, a device).
class BitacoraAbierta {
 public:
  explicit BitacoraAbierta(const std::filesystem::path& ruta);
  ~BitacoraAbierta();
  BitacoraAbierta(const BitacoraAbierta&) = delete;
  BitacoraAbierta& operator=(const BitacoraAbierta&) = delete;

  explicit operator bool() const { return fd_ >= 0; }
  // What stands at the name is no regular file, and was left alone.
  bool NoEsComun() const { return noEsComun_; }

  // Whether `ruta` itself still names this file: another program may have
  // rotated it while this one waited for the lock.
  bool Es(const std::filesystem::path& ruta) const;
  long long Largo() const;
  // Whether the file's last byte is a line end (or the file is empty).
  bool TerminaEnLinea() const;
  // `linea` added at the file's end, with one write where the system allows.
  bool Agregar(std::string_view linea);

 private:
  int fd_ = -1;
  bool noEsComun_ = false;
};

// `ruta` renamed `anterior`, which it replaces.
bool RotarBitacora(const std::filesystem::path& ruta, const std::filesystem::path& anterior);

// Whether standard error goes to the system's journal (systemd's), as the
// environment's JOURNAL_STREAM says.
bool ErrorAlDiario(const Ambiente& ambiente);

}  // namespace tolvane

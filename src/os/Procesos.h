#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

#include "os/Cerrojo.h"
#include "os/Plataforma.h"

namespace tolvane {

// A program started as a separate process, followed without blocking.
// Dropping the object releases what the platform holds for the process; the
// program itself goes on running.
class ProcesoIniciado {
 public:
  virtual ~ProcesoIniciado() = default;

  // Asks once, without waiting: nullopt while the process runs, its exit
  // code once it has ended. The answer comes from the platform's state of
  // the process, never from the exit code, so no exit code can read as
  // "still running". A process that cannot be queried any more counts as
  // ended, with code -1.
  virtual std::optional<int> Consultar() = 0;
};

// Starts the program file at the suite path `ruta` without arguments, in its
// own folder, with this process's environment less the variables that stay
// with the program (SeQuedaEnElPrograma). A file that the platform can run as it is runs directly;
// otherwise it runs under the command interpreter (/bin/sh on POSIX,
// cmd.exe on Windows). Raises ErrorEjecucion when it cannot be started (53
// no such file, 70 permission denied, ...).
//
// With `heredado`, the program holds that lock too, and so does every
// program it starts in turn: the lock is free only once this process and
// all of them have let it go, so that a program that outlives a killed
// caller keeps the next caller waiting.
std::unique_ptr<ProcesoIniciado> IniciarPrograma(const Plataforma& sistema, std::string_view ruta,
                                                 const Cerrojo* heredado = nullptr);

// A variable that a started program does not get: TOLVANE_PASSWORD, and
// every other name that starts with it (TOLVANE_PASSWORD_FILE), in any
// letter case, so that a site script never sees the station's password.
bool SeQuedaEnElPrograma(std::string_view nombre);

// Holds the calling thread (or does what sistema.espera does instead).
void Pausar(const Plataforma& sistema, std::chrono::milliseconds duracion);

}  // namespace tolvane

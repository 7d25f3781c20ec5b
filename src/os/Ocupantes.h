#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "os/Plataforma.h"

namespace tolvane {

// A process that holds a file open.
struct Ocupante {
  unsigned long pid = 0;
  // Its command line, or the name of its program, as the system tells it.
  std::string programa;
};

// The processes that hold the lock of the file at the suite path `ruta`
// (Cerrojo) on `sistema`, among them those that inherited it (a script and
// whatever it left running); looked at, never touched: the file is not
// opened. On Linux from /proc (each descriptor of the file that carries the
// lock, for the processes this user may look at); on Windows from the
// Restart Manager (each process with the file open). Empty when nobody holds
// it, or when the system does not tell.
std::vector<Ocupante> OcupantesDe(const Plataforma& sistema, std::string_view ruta);

}  // namespace tolvane

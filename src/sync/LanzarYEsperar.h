#pragma once

#include <string>
#include <string_view>

#include "os/Cerrojo.h"
#include "os/Plataforma.h"

namespace tolvane {

// How a transfer script ended. True when the script was started and
// followed until its process ended, whatever its exit code.
class FinDeScript {
 public:
  static FinDeScript NoIniciado(std::string motivo) {
    return FinDeScript(false, 0, std::move(motivo));
  }
  static FinDeScript Terminado(int codigo) { return FinDeScript(true, codigo, {}); }

  explicit operator bool() const noexcept { return terminado_; }
  // The script's exit code (-1 when the platform could not tell).
  int Codigo() const noexcept { return codigo_; }
  // Why the script could not be started.
  const std::string& Motivo() const noexcept { return motivo_; }

 private:
  FinDeScript(bool terminado, int codigo, std::string motivo)
      : terminado_(terminado), codigo_(codigo), motivo_(std::move(motivo)) {}
  bool terminado_;
  int codigo_;
  std::string motivo_;
};

// Runs the transfer script at the suite path `ruta` without arguments and
// holds the caller until its process has ended, letting the window process
// its messages meanwhile. It looks at the process at once, then after pauses
// that double from a millisecond up to a second, so that a quick script costs
// a transfer no more than it takes and a slow one is checked once a second.
// There is no time limit: the script is the site's and may take as long as
// it needs.
//
// The script holds the transfer folder's lock `cerrojo` with the caller
// (IniciarPrograma): a script that outlives a killed run keeps the next run
// of that folder waiting, so that two scripts of one folder never run at
// once.
FinDeScript LanzarYEsperar(const Plataforma& sistema, std::string_view ruta,
                           const Cerrojo* cerrojo = nullptr);

}  // namespace tolvane

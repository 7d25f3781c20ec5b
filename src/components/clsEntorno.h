#pragma once

#include <string>

namespace tolvane {

// Names and folders of the workstation.
class clsEntorno {
 public:
  std::string NombreMaquina() const;
  std::string UsuarioSistema() const;
  // TMPDIR when set, otherwise a folder of the user's own, made (owner only)
  // when missing: $HOME/.cache/tolvane, or "tmp" under the suite's root; on
  // Windows the user's temporary folder (CarpetaTemporalDelSistema).
  std::string CarpetaTemporal() const;
};

clsEntorno& Entorno();

}  // namespace tolvane

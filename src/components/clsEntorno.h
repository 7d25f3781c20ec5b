#pragma once

#include <string>

namespace tolvane {

// Names and folders of the workstation.
class clsEntorno {
 public:
  std::string NombreMaquina() const;
  std::string UsuarioSistema() const;
  // TMPDIR when set, otherwise "/tmp".
  std::string CarpetaTemporal() const;
};

clsEntorno& Entorno();

}  // namespace tolvane

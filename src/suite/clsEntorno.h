#pragma once

#include <string>

namespace tolvane {

// Names and folders of the workstation, for the suite's callers: the default
// session's platform (the core asks its session's Plataforma).
class clsEntorno {
 public:
  std::string NombreMaquina() const;
  std::string UsuarioSistema() const;
  // CarpetaTemporal (os/Rutas.h).
  std::string CarpetaTemporal() const;
};

clsEntorno& Entorno();

}  // namespace tolvane

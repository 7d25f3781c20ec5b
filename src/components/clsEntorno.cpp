#include "components/clsEntorno.h"

#include "os/Plataforma.h"

namespace tolvane {

std::string clsEntorno::NombreMaquina() const {
  return Os().ambiente->NombreMaquina();
}

std::string clsEntorno::UsuarioSistema() const {
  return Os().ambiente->UsuarioSistema();
}

std::string clsEntorno::CarpetaTemporal() const {
  const auto tmpdir = Os().ambiente->Variable("TMPDIR");
  return tmpdir && !tmpdir->empty() ? *tmpdir : "/tmp";
}

clsEntorno& Entorno() {
  static clsEntorno entorno;
  return entorno;
}

}  // namespace tolvane

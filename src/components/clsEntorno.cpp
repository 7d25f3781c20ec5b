#include "components/clsEntorno.h"

#include <filesystem>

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
  if (tmpdir && !tmpdir->empty()) return *tmpdir;
  // Not the shared /tmp: a file there under a fixed name (QXERR.LOG, the
  // creation script) may be another user's, or a link planted by one.
  const auto home = Os().ambiente->Variable("HOME");
  const std::filesystem::path propia = home && !home->empty()
                                           ? std::filesystem::path(*home) / ".cache" / "tolvane"
                                           : Os().raiz / "tmp";
  std::error_code error;
  if (std::filesystem::create_directories(propia, error)) {
    std::filesystem::permissions(propia, std::filesystem::perms::owner_all, error);
  }
  return propia.string();
}

clsEntorno& Entorno() {
  static clsEntorno entorno;
  return entorno;
}

}  // namespace tolvane

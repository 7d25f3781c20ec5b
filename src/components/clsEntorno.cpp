#include "components/clsEntorno.h"

#include <filesystem>

#include "os/Plataforma.h"
#include "os/Rutas.h"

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
#ifdef _WIN32
  // GetTempPathW's: a folder of the user's profile, not a shared one.
  return CarpetaTemporalDelSistema();
#else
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
#endif
}

clsEntorno& Entorno() {
  static clsEntorno entorno;
  return entorno;
}

}  // namespace tolvane

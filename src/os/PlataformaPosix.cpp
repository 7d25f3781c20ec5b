/*
 * Supplies the real POSIX services: a clock from the local time, and an environment read from
 * getenv, gethostname and the password database. It also finds the default root and the running
 * program's folder. The classes stay in an anonymous namespace and are reached only through
 * RelojDelSistema and AmbienteDelProceso.
 */
#ifndef _WIN32

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "os/Plataforma.h"
#include "os/PlataformaSistema.h"

namespace tolvane {
namespace {

class RelojReal final : public Reloj {
 public:
  FechaHora Ahora() const override {
    const std::time_t ahora = std::time(nullptr);
    std::tm local{};
    localtime_r(&ahora, &local);
    // struct tm counts years from 1900 and months from 0, so tm_mon 0 becomes month 1.
    return FechaHora{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec};
  }
};

class AmbienteReal final : public Ambiente {
 public:
  std::optional<std::string> Variable(std::string_view nombre) const override {
    const char* valor = std::getenv(std::string(nombre).c_str());
    if (valor == nullptr) return std::nullopt;
    return std::string(valor);
  }

  std::string NombreMaquina() const override {
    char nombre[256] = {};
    // The zeroed buffer and the byte held back keep a name cut at the limit NUL-terminated.
    if (gethostname(nombre, sizeof nombre - 1) != 0) return "localhost";
    return nombre;
  }

  std::string UsuarioSistema() const override {
    // The effective user's account name comes first; USER is read only when the password database
    // gives no name.
    if (const passwd* pw = getpwuid(geteuid()); pw != nullptr && pw->pw_name != nullptr) {
      return pw->pw_name;
    }
    if (const char* usuario = std::getenv("USER")) return usuario;
    return {};
  }
};

}  // namespace

std::filesystem::path RaizPorDefecto() {
  // An empty TOLVANE_RAIZ counts as unset and falls through to HOME.
  if (const char* raiz = std::getenv("TOLVANE_RAIZ"); raiz != nullptr && *raiz != '\0') {
    return raiz;
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "tolvane";
  }
  // No guess: a shared folder would mix the stations of different users.
  return {};
}

std::filesystem::path CarpetaDelEjecutable() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // Where /proc/self/exe cannot be read, the current folder is returned instead.
  return error ? std::filesystem::current_path() : exe.parent_path();
}

std::shared_ptr<Reloj> RelojDelSistema() {
  return std::make_shared<RelojReal>();
}
std::shared_ptr<Ambiente> AmbienteDelProceso() {
  return std::make_shared<AmbienteReal>();
}
}  // namespace tolvane

#endif

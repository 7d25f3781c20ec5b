#include "os/Plataforma.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <iostream>

#include "components/Texto.h"

namespace tolvane {
namespace {

class RelojReal final : public Reloj {
 public:
  FechaHora Ahora() const override {
    const std::time_t ahora = std::time(nullptr);
    std::tm local{};
    localtime_r(&ahora, &local);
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
    if (gethostname(nombre, sizeof nombre - 1) != 0) return "localhost";
    return nombre;
  }

  std::string UsuarioSistema() const override {
    if (const passwd* pw = getpwuid(geteuid()); pw != nullptr && pw->pw_name != nullptr) {
      return pw->pw_name;
    }
    if (const char* usuario = std::getenv("USER")) return usuario;
    return {};
  }
};

// Without a display nobody can answer: the message goes to standard error
// and the box answers as if dismissed with its safest button.
class DialogosConsola final : public Dialogos {
 public:
  int Mostrar(const std::string& texto, int estilo, const std::string& titulo) override {
    std::cerr << "tolvane: ";
    if (!titulo.empty() && titulo != Os().nombreProducto) std::cerr << titulo << ": ";
    std::cerr << texto << '\n';
    return RespuestaSinOperador(estilo);
  }
};

std::filesystem::path RaizPorDefecto() {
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
  return error ? std::filesystem::current_path() : exe.parent_path();
}

Plataforma PlataformaReal() {
  Plataforma plataforma;
  plataforma.reloj = RelojDelSistema();
  plataforma.ambiente = AmbienteDelProceso();
  plataforma.dialogos = DialogosEnConsola();
  plataforma.raiz = RaizPorDefecto();
  plataforma.carpetaEjecutable = CarpetaDelEjecutable();
  return plataforma;
}

}  // namespace

Plataforma& Os() {
  static Plataforma plataforma = PlataformaReal();
  return plataforma;
}

std::shared_ptr<Reloj> RelojDelSistema() {
  return std::make_shared<RelojReal>();
}
std::shared_ptr<Ambiente> AmbienteDelProceso() {
  return std::make_shared<AmbienteReal>();
}
std::shared_ptr<Dialogos> DialogosEnConsola() {
  return std::make_shared<DialogosConsola>();
}

int SegundosDeVariable(std::string_view nombre, int porDefecto) {
  const std::optional<std::string> valor = Os().ambiente->Variable(nombre);
  if (!valor) return porDefecto;
  const std::string texto = Recortar(*valor);
  if (texto.empty() || texto.size() > 6 ||
      texto.find_first_not_of("0123456789") != std::string::npos) {
    return porDefecto;
  }
  return std::stoi(texto);
}

int RespuestaSinOperador(int estilo) {
  switch (estilo & 0x0F) {
    case msgbox::kAbortarReintentarIgnorar:
      return msgbox::kAbortar;
    case 1:  // OK/Cancel
    case 5:  // Retry/Cancel
    case 3:  // Yes/No/Cancel
      return msgbox::kCancelar;
    case 4:  // Yes/No
      return msgbox::kNo;
    default:
      return msgbox::kAceptar;
  }
}

int MostrarMensaje(const std::string& texto, int estilo, const std::string& titulo) {
  return Os().dialogos->Mostrar(texto, estilo, titulo);
}

}  // namespace tolvane

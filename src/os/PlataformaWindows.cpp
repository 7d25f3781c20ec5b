#ifdef _WIN32

#include <lmcons.h>
#include <windows.h>

#include "os/Ancho.h"
#include "os/Plataforma.h"
#include "os/PlataformaSistema.h"

namespace tolvane {
namespace {

class RelojReal final : public Reloj {
 public:
  FechaHora Ahora() const override {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    return FechaHora{local.wYear, local.wMonth,  local.wDay,
                     local.wHour, local.wMinute, local.wSecond};
  }
};

class AmbienteReal final : public Ambiente {
 public:
  std::optional<std::string> Variable(std::string_view nombre) const override {
    const std::wstring clave = Ancho(nombre);
    const DWORD largo = GetEnvironmentVariableW(clave.c_str(), nullptr, 0);
    if (largo == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();
    }
    std::wstring valor(largo, L'\0');
    const DWORD escritos = GetEnvironmentVariableW(clave.c_str(), valor.data(), largo);
    valor.resize(escritos);
    return DesdeAncho(valor);
  }

  std::string NombreMaquina() const override {
    wchar_t nombre[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD largo = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(nombre, &largo)) return "localhost";
    return DesdeAncho(std::wstring_view(nombre, largo));
  }

  std::string UsuarioSistema() const override {
    wchar_t nombre[UNLEN + 1] = {};
    DWORD largo = UNLEN + 1;
    if (!GetUserNameW(nombre, &largo) || largo == 0) return {};
    return DesdeAncho(std::wstring_view(nombre, largo - 1));  // largo counts the NUL
  }
};

std::filesystem::path CarpetaConocida(const wchar_t* variable) {
  wchar_t valor[MAX_PATH + 1] = {};
  const DWORD largo = GetEnvironmentVariableW(variable, valor, MAX_PATH + 1);
  if (largo == 0 || largo > MAX_PATH) return {};
  return std::filesystem::path(std::wstring_view(valor, largo));
}

}  // namespace

// The suite's paths need no root here; the embedded databases live under the
// user's local application data unless TOLVANE_RAIZ says otherwise.
std::filesystem::path RaizPorDefecto() {
  if (auto raiz = CarpetaConocida(L"TOLVANE_RAIZ"); !raiz.empty()) return raiz;
  if (auto datos = CarpetaConocida(L"LOCALAPPDATA"); !datos.empty()) return datos / L"tolvane";
  return std::filesystem::temp_directory_path() / L"tolvane";
}

std::filesystem::path CarpetaDelEjecutable() {
  std::wstring nombre(MAX_PATH, L'\0');
  for (;;) {
    const DWORD largo =
        GetModuleFileNameW(nullptr, nombre.data(), static_cast<DWORD>(nombre.size()));
    if (largo == 0) return std::filesystem::current_path();
    if (largo < nombre.size()) {
      nombre.resize(largo);
      return std::filesystem::path(nombre).parent_path();
    }
    nombre.resize(nombre.size() * 2);
  }
}

std::shared_ptr<Reloj> RelojDelSistema() {
  return std::make_shared<RelojReal>();
}
std::shared_ptr<Ambiente> AmbienteDelProceso() {
  return std::make_shared<AmbienteReal>();
}

}  // namespace tolvane

#endif

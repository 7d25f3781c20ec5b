/*
 * Supplies the real Windows services: the local clock, plus environment variables, machine name
 * and user name read through the wide API and turned to UTF-8 with DesdeAncho. It also gives an
 * empty default root and the running program's folder. Reloj and Ambiente are reached only through
 * RelojDelSistema and AmbienteDelProceso.
 */
#ifdef _WIN32

#include <windows.h>
// After windows.h, which it relies on:
#include <lmcons.h>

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
    // A first call without a buffer returns the size needed, NUL included. A result of 0 means
    // either unset or set to an empty value, and GetLastError tells the two apart.
    const DWORD largo = GetEnvironmentVariableW(clave.c_str(), nullptr, 0);
    if (largo == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();
    }
    std::wstring valor(largo, L'\0');
    const DWORD escritos = GetEnvironmentVariableW(clave.c_str(), valor.data(), largo);
    // The second call returns the characters copied without the NUL, which trims the string to the
    // value.
    valor.resize(escritos);
    return DesdeAncho(valor);
  }

  std::string NombreMaquina() const override {
    wchar_t nombre[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD largo = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(nombre, &largo)) return "localhost";
    // On success largo holds the name's length without the NUL.
    return DesdeAncho(std::wstring_view(nombre, largo));
  }

  std::string UsuarioSistema() const override {
    wchar_t nombre[UNLEN + 1] = {};
    DWORD largo = UNLEN + 1;
    if (!GetUserNameW(nombre, &largo) || largo == 0) return {};
    return DesdeAncho(std::wstring_view(nombre, largo - 1));  // largo counts the NUL
  }
};

}  // namespace

// No root: the suite's paths are Windows' own (RutaLocal), and the embedded
// databases are under the user's local application data
// (CarpetaDeDatosPorDefecto).
std::filesystem::path RaizPorDefecto() {
  return {};
}

std::filesystem::path CarpetaDelEjecutable() {
  std::wstring nombre(MAX_PATH, L'\0');
  // A name that fills the buffer may be cut, so the buffer doubles and the call repeats: 260
  // characters, then 520, and so on, until the length comes back smaller.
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

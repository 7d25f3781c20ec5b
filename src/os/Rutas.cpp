#include "os/Rutas.h"

#include <cctype>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include "os/Ancho.h"
#endif

#include "os/Plataforma.h"

namespace tolvane {
namespace {

bool EsSeparador(char c) {
  return c == '\\' || c == '/';
}

// A path of this system from UTF-8 (on Windows, a wide one: a narrow
// std::filesystem::path would be read in the ANSI code page).
std::filesystem::path DesdeUtf8(std::string_view texto) {
  return std::filesystem::path(std::u8string(texto.begin(), texto.end()));
}

std::filesystem::path ConBarrasNormales(std::string_view ruta) {
  std::string resultado(ruta);
  for (char& c : resultado) {
    if (c == '\\') c = '/';
  }
  return DesdeUtf8(resultado);
}

}  // namespace

std::filesystem::path RutaLocal(const Plataforma& sistema, std::string_view ruta) {
#ifdef _WIN32
  // The suite's paths are Windows' own: "C:\PEDIDOS_AUTO" is that folder.
  // Only a test gives a root, to keep its drive letters in its own folder.
  if (sistema.raiz.empty()) return DesdeUtf8(ruta).make_preferred();
#endif
  if (ruta.size() >= 2 && ruta[1] == ':' && std::isalpha(static_cast<unsigned char>(ruta[0]))) {
    std::string_view resto = ruta.substr(2);
    while (!resto.empty() && EsSeparador(resto.front())) resto.remove_prefix(1);
    const char unidad = static_cast<char>(std::tolower(static_cast<unsigned char>(ruta[0])));
    std::filesystem::path local = sistema.raiz / std::string(1, unidad);
    return resto.empty() ? local : local / ConBarrasNormales(resto);
  }
  if (ruta.size() >= 2 && EsSeparador(ruta[0]) && EsSeparador(ruta[1]) && ruta[0] == '\\') {
    return sistema.raiz / "unc" / ConBarrasNormales(ruta.substr(2));
  }
  return ConBarrasNormales(ruta);
}

std::string NombreDeRuta(const Plataforma& sistema, std::string_view ruta) {
  const std::u8string u8 = RutaLocal(sistema, ruta).u8string();
  const std::string local(u8.begin(), u8.end());
  return local == ruta ? std::string(ruta) : std::string(ruta) + " (" + local + ")";
}

std::string CarpetaDeWindows([[maybe_unused]] const Plataforma& sistema) {
#ifdef _WIN32
  if (sistema.raiz.empty()) {
    wchar_t carpeta[MAX_PATH + 1] = {};
    const UINT largo = GetWindowsDirectoryW(carpeta, MAX_PATH + 1);
    if (largo > 0 && largo <= MAX_PATH) return DesdeAncho(std::wstring_view(carpeta, largo));
  }
#endif
  return "C:\\WINDOWS";
}

std::string CarpetaTemporalDelSistema() {
#ifdef _WIN32
  wchar_t carpeta[MAX_PATH + 1] = {};
  DWORD largo = GetTempPathW(MAX_PATH + 1, carpeta);
  if (largo > 0 && largo <= MAX_PATH) {
    if (largo > 3 && carpeta[largo - 1] == L'\\') --largo;  // "C:\" keeps its own
    return DesdeAncho(std::wstring_view(carpeta, largo));
  }
#endif
  return "/tmp";
}

std::filesystem::path CarpetaDeDatosPorDefecto(const Plataforma& sistema) {
#ifdef _WIN32
  if (sistema.raiz.empty()) {
    wchar_t carpeta[MAX_PATH + 1] = {};
    const DWORD largo = GetEnvironmentVariableW(L"LOCALAPPDATA", carpeta, MAX_PATH + 1);
    if (largo > 0 && largo <= MAX_PATH) {
      return std::filesystem::path(std::wstring_view(carpeta, largo)) / L"tolvane" / L"datos";
    }
    return std::filesystem::temp_directory_path() / L"tolvane" / L"datos";
  }
#endif
  return sistema.raiz / "datos";
}

std::string CarpetaTemporal(const Plataforma& sistema) {
  const auto tmpdir = sistema.ambiente->Variable("TMPDIR");
  if (tmpdir && !tmpdir->empty()) return *tmpdir;
#ifdef _WIN32
  // GetTempPathW's: a folder of the user's profile, not a shared one.
  return CarpetaTemporalDelSistema();
#else
  // Not the shared /tmp: a file there under a fixed name (QXERR.LOG, the
  // creation script) may be another user's, or a link planted by one.
  const auto home = sistema.ambiente->Variable("HOME");
  const std::filesystem::path propia = home && !home->empty()
                                           ? std::filesystem::path(*home) / ".cache" / "tolvane"
                                           : sistema.raiz / "tmp";
  std::error_code error;
  if (std::filesystem::create_directories(propia, error)) {
    std::filesystem::permissions(propia, std::filesystem::perms::owner_all, error);
  }
  return propia.string();
#endif
}

}  // namespace tolvane

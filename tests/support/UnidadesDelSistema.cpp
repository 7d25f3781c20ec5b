#include "support/UnidadesDelSistema.h"

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#endif

namespace tolvane::prueba {

std::string UsarUnidadesDelSistema([[maybe_unused]] Plataforma& sistema) {
#ifdef _WIN32
  // On a real Windows machine, or in someone's own Wine prefix, drive C:
  // holds what must not be emptied: only the prefix tools/wine.sh made for
  // this run (it names it in TOLVANE_PREFIJO_DE_PRUEBA) will do.
  const char* prefijo = std::getenv("TOLVANE_PREFIJO_DE_PRUEBA");
  const char* actual = std::getenv("WINEPREFIX");
  if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr ||
      prefijo == nullptr || actual == nullptr || std::string_view(prefijo) != actual) {
    return "runs tolvane.exe on drive C:, which only a Wine prefix made for the run "
           "(tools/wine.sh) may give it";
  }
  sistema.raiz.clear();
  Os().raiz.clear();
  static constexpr std::wstring_view kDeWine[] = {L"windows", L"users", L"programdata",
                                                  L"program files", L"program files (x86)"};
  for (const auto& entrada : std::filesystem::directory_iterator(L"C:\\")) {
    std::wstring nombre = entrada.path().filename().wstring();
    std::transform(nombre.begin(), nombre.end(), nombre.begin(), ::towlower);
    if (std::find(std::begin(kDeWine), std::end(kDeWine), nombre) == std::end(kDeWine)) {
      std::filesystem::remove_all(entrada.path());
    }
  }
#endif
  return {};
}

}  // namespace tolvane::prueba

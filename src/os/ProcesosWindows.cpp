#ifdef _WIN32

#include <windows.h>

#include <cwctype>
#include <filesystem>
#include <string>

#include "errors/ErrorEjecucion.h"
#include "os/Procesos.h"
#include "os/Rutas.h"

namespace tolvane {
namespace {

class ProcesoWindows final : public ProcesoIniciado {
 public:
  explicit ProcesoWindows(HANDLE proceso) : proceso_(proceso) {}
  ~ProcesoWindows() override { CloseHandle(proceso_); }
  ProcesoWindows(const ProcesoWindows&) = delete;
  ProcesoWindows& operator=(const ProcesoWindows&) = delete;

  std::optional<int> Consultar() override {
    // The handle's signalled state says whether the process has ended; the
    // exit code is read only afterwards, so a program that returns 259
    // (STILL_ACTIVE) is not taken for a running one.
    const DWORD espera = WaitForSingleObject(proceso_, 0);
    if (espera == WAIT_TIMEOUT) return std::nullopt;
    DWORD codigo = 0;
    if (espera != WAIT_OBJECT_0 || !GetExitCodeProcess(proceso_, &codigo)) return -1;
    return static_cast<int>(codigo);
  }

 private:
  HANDLE proceso_;
};

bool EsGuionDeComandos(const std::filesystem::path& ruta) {
  std::wstring extension = ruta.extension().wstring();
  for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
  return extension == L".cmd" || extension == L".bat";
}

}  // namespace

// The lock is not passed on here yet: a lock file opened without sharing and
// inherited by the program would do it.
std::unique_ptr<ProcesoIniciado> IniciarPrograma(std::string_view ruta, const Cerrojo*) {
  const std::filesystem::path local = std::filesystem::absolute(RutaLocal(ruta));
  const DWORD atributos = GetFileAttributesW(local.c_str());
  if (atributos == INVALID_FILE_ATTRIBUTES || (atributos & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    throw ErrorEjecucion(nro_error::kArchivoNoEncontrado,
                         "No se pudo iniciar " + local.string() + ": no existe");
  }
  std::wstring linea = EsGuionDeComandos(local) ? L"cmd.exe /c \"\"" + local.wstring() + L"\"\""
                                                : L"\"" + local.wstring() + L"\"";
  STARTUPINFOW inicio{};
  inicio.cb = sizeof inicio;
  inicio.dwFlags = STARTF_USESHOWWINDOW;
  inicio.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION proceso{};
  const std::wstring carpeta = local.parent_path().wstring();
  if (!CreateProcessW(nullptr, linea.data(), nullptr, nullptr, FALSE, 0, nullptr, carpeta.c_str(),
                      &inicio, &proceso)) {
    throw ErrorEjecucion(
        nro_error::kPermisoDenegado,
        "No se pudo iniciar " + local.string() + " (error " + std::to_string(GetLastError()) + ")");
  }
  CloseHandle(proceso.hThread);
  return std::make_unique<ProcesoWindows>(proceso.hProcess);
}

}  // namespace tolvane

#endif

#ifdef _WIN32

#include <windows.h>
// After windows.h, which it relies on:
#include <io.h>

#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/ErrorEjecucion.h"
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

// Gives the started program its own, inheritable handle of the lock file,
// opened without sharing (CerrojoWindows.cpp): the file stays locked until it
// and whatever it starts in turn (cmd.exe lets its programs inherit) have
// closed theirs too. It is handed over once the program runs rather than
// inherited at its creation: CreateProcessW makes the process suspended and
// resumes it just before returning, so a caller killed in between would leave
// a process that never runs holding the folder for good. Should the handing
// over fail, the program runs all the same and this process keeps the lock
// while it waits for it; only a kill meanwhile would free the folder early.
void PasarCerrojo(const Cerrojo& cerrojo, HANDLE proceso) {
  HANDLE propio = reinterpret_cast<HANDLE>(_get_osfhandle(cerrojo.Descriptor()));
  HANDLE suyo = nullptr;
  DuplicateHandle(GetCurrentProcess(), propio, proceso, &suyo, 0, TRUE, DUPLICATE_SAME_ACCESS);
}

// This process's environment block without what stays with the program.
// The entries that start with "=" (cmd.exe's current folder of each drive)
// stay as they are.
std::wstring EntornoDelGuion() {
  std::wstring bloque;
  wchar_t* const propio = GetEnvironmentStringsW();
  if (propio == nullptr) return bloque;
  for (const wchar_t* entrada = propio; *entrada != L'\0'; entrada += std::wcslen(entrada) + 1) {
    const std::wstring_view variable(entrada);
    const std::size_t igual = variable.find(L'=', 1);
    std::string nombre;
    for (const wchar_t c : variable.substr(0, igual)) {
      nombre.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    if (!SeQuedaEnElPrograma(nombre)) {
      bloque.append(variable);
      bloque.push_back(L'\0');
    }
  }
  FreeEnvironmentStringsW(propio);
  bloque.push_back(L'\0');
  return bloque;
}

}  // namespace

std::unique_ptr<ProcesoIniciado> IniciarPrograma(const Plataforma& sistema, std::string_view ruta,
                                                 const Cerrojo* heredado) {
  const std::filesystem::path local = std::filesystem::absolute(RutaLocal(sistema, ruta));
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
  std::wstring entorno = EntornoDelGuion();
  if (!CreateProcessW(nullptr, linea.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                      entorno.data(), carpeta.c_str(), &inicio, &proceso)) {
    throw ErrorEjecucion(
        nro_error::kPermisoDenegado,
        "No se pudo iniciar " + local.string() + " (error " + std::to_string(GetLastError()) + ")");
  }
  CloseHandle(proceso.hThread);
  if (heredado != nullptr) PasarCerrojo(*heredado, proceso.hProcess);
  return std::make_unique<ProcesoWindows>(proceso.hProcess);
}

}  // namespace tolvane

#endif

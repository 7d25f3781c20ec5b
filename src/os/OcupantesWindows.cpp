#ifdef _WIN32

#include <windows.h>
// After windows.h, which it relies on:
#include <restartmanager.h>

#include "os/Ancho.h"
#include "os/Ocupantes.h"
#include "os/Rutas.h"

namespace tolvane {

// The Restart Manager names every process with the file open, however it
// came by its handle; the folder's lock file is opened by nothing else.
std::vector<Ocupante> OcupantesDe(const Plataforma& sistema, std::string_view ruta) {
  std::vector<Ocupante> ocupantes;
  DWORD sesion = 0;
  WCHAR clave[CCH_RM_SESSION_KEY + 1] = {};
  if (RmStartSession(&sesion, 0, clave) != ERROR_SUCCESS) return ocupantes;
  const std::wstring local = RutaLocal(sistema, ruta).wstring();
  LPCWSTR archivos[] = {local.c_str()};
  RM_PROCESS_INFO procesos[16];
  UINT necesarios = 0;
  UINT cuantos = 16;
  DWORD razones = 0;
  if (RmRegisterResources(sesion, 1, archivos, 0, nullptr, 0, nullptr) == ERROR_SUCCESS &&
      RmGetList(sesion, &necesarios, &cuantos, procesos, &razones) == ERROR_SUCCESS) {
    for (UINT i = 0; i < cuantos; ++i) {
      ocupantes.push_back({procesos[i].Process.dwProcessId, DesdeAncho(procesos[i].strAppName)});
    }
  }
  RmEndSession(sesion);
  return ocupantes;
}

}  // namespace tolvane

#endif

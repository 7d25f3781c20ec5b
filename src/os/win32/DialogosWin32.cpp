#include "os/win32/DialogosWin32.h"

#include <windows.h>

#include "os/Ancho.h"

namespace tolvane {
namespace {

bool EscritorioVisible() {
  USEROBJECTFLAGS banderas{};
  return GetUserObjectInformationW(GetProcessWindowStation(), UOI_FLAGS, &banderas, sizeof banderas,
                                   nullptr) &&
         (banderas.dwFlags & WSF_VISIBLE) != 0;
}

}  // namespace

int DialogosWin32::MostrarCaja(const std::string& texto, int estilo, const std::string& titulo) {
  if (EscritorioVisible()) {
    const int respuesta =
        MessageBoxW(GetActiveWindow(), Ancho(texto).c_str(), Ancho(titulo).c_str(),
                    static_cast<UINT>(estilo) | MB_SETFOREGROUND);
    if (respuesta != 0) return respuesta;
  }
  // No desktop, or a box that could not be made: nobody can answer.
  return consola_->Mostrar(texto, estilo, titulo);
}

}  // namespace tolvane

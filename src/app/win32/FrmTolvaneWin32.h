#pragma once

#include <windows.h>

#include "app/FrmTolvaneBase.h"

namespace tolvane {

// The program's only window on Windows, on the Win32 API: "Enviar" runs an
// export, "Descargar" an import, each complete before the click handler
// returns, as the Qt window does on Linux (app/FrmTolvane.h). Its transfers
// run on `sesion`, which must outlive it.
class FrmTolvaneWin32 : public FrmTolvaneBase {
 public:
  explicit FrmTolvaneWin32(Sesion& sesion);
  ~FrmTolvaneWin32();
  FrmTolvaneWin32(const FrmTolvaneWin32&) = delete;
  FrmTolvaneWin32& operator=(const FrmTolvaneWin32&) = delete;

  // Shows the window and runs its message loop until it is closed; the
  // loop's exit code.
  int Mostrar();

  HWND Ventana() const { return ventana_; }

 private:
  static LRESULT CALLBACK Procedimiento(HWND ventana, UINT mensaje, WPARAM w, LPARAM l);
  void Pulsado(int boton);

  HWND ventana_ = nullptr;
  HFONT letra_ = nullptr;
};

}  // namespace tolvane

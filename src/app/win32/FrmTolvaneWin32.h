#pragma once

#include <windows.h>

#include <string_view>

namespace tolvane {

// The program's only window on Windows, on the Win32 API: "Enviar" runs an
// export, "Descargar" an import, each complete before the click handler
// returns, as the Qt window does on Linux (app/FrmTolvane.h).
class FrmTolvaneWin32 {
 public:
  FrmTolvaneWin32();
  ~FrmTolvaneWin32();
  FrmTolvaneWin32(const FrmTolvaneWin32&) = delete;
  FrmTolvaneWin32& operator=(const FrmTolvaneWin32&) = delete;

  // Shows the window and runs its message loop until it is closed; the
  // loop's exit code.
  int Mostrar();

  // The operations the window offers to the suite's programs.
  void Enviar();
  void Recibir();
  void CrearArchivo(std::string_view Ruta, std::string_view Dato, bool NoAgrega);

  HWND Ventana() const { return ventana_; }

 private:
  static LRESULT CALLBACK Procedimiento(HWND ventana, UINT mensaje, WPARAM w, LPARAM l);
  void Pulsado(int boton);
  // After a click: a failure is shown unless the operator has seen it
  // already; a click refused because a transfer is running only beeps.
  void InformarResultado();

  HWND ventana_ = nullptr;
  HFONT letra_ = nullptr;
};

}  // namespace tolvane

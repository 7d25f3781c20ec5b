#pragma once

#include <windows.h>

#include <string_view>

#include "sesion/Sesion.h"
#include "sync/Resultado.h"

namespace tolvane {

// The program's only window on Windows, on the Win32 API: "Enviar" runs an
// export, "Descargar" an import, each complete before the click handler
// returns, as the Qt window does on Linux (app/FrmTolvane.h). Its transfers
// run on `sesion`, which must outlive it.
class FrmTolvaneWin32 {
 public:
  explicit FrmTolvaneWin32(Sesion& sesion);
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
  // The outcome of the last click's transfer.
  const ResultadoTransferencia& UltimoClic() const { return ultimoClic_; }

 private:
  static LRESULT CALLBACK Procedimiento(HWND ventana, UINT mensaje, WPARAM w, LPARAM l);
  void Pulsado(int boton);
  // A click's transfer, into the journal; then a failure is shown unless
  // the operator has seen it already, and a click refused because a transfer
  // is running only beeps.
  void Clic(const char* operacion, ResultadoTransferencia (*transferencia)(Sesion&));

  Sesion& sesion_;
  ResultadoTransferencia ultimoClic_;
  HWND ventana_ = nullptr;
  HFONT letra_ = nullptr;
};

}  // namespace tolvane

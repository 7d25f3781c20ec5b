#pragma once

#include <string_view>

#include "sesion/Sesion.h"
#include "sync/Resultado.h"

namespace tolvane {

// What the program's window does the same way on Qt (FrmTolvane) and on
// Win32 (FrmTolvaneWin32): the operations it offers to the suite's
// programs, and a click's transfer, on `sesion`, which must outlive it.
class FrmTolvaneBase {
 public:
  explicit FrmTolvaneBase(Sesion& sesion) : sesion_(sesion) {}

  void Enviar();
  void Recibir();
  void CrearArchivo(std::string_view Ruta, std::string_view Dato, bool NoAgrega);

  // The outcome of the last click's transfer.
  const ResultadoTransferencia& UltimoClic() const { return ultimoClic_; }

 protected:
  ~FrmTolvaneBase() = default;

  // A click's transfer, into the journal; then a failure is shown unless
  // the operator has seen it already, and a click refused because a transfer
  // is running only beeps (`pitar`), so that no message box holds the
  // running transfer.
  void Clic(const char* operacion, ResultadoTransferencia (*transferencia)(Sesion&),
            void (*pitar)());

 private:
  Sesion& sesion_;
  ResultadoTransferencia ultimoClic_;
};

// The window's design sizes in pixels at 96 dots per inch (twips / 15): the
// client area and its two buttons.
namespace medidas_ventana {
inline constexpr int kAncho = 283;
inline constexpr int kAlto = 89;
inline constexpr int kAnchoBoton = 105;
inline constexpr int kAltoBoton = 41;
inline constexpr int kArribaBotones = 24;
inline constexpr int kIzquierdaEnviar = 24;
inline constexpr int kIzquierdaRecibir = 152;
}  // namespace medidas_ventana

}  // namespace tolvane

/*
 * Forwards each operation the window offers to the free transfer and file functions on the
 * window's session. Clic runs a click's transfer, keeps its outcome and then reports it.
 */
#include "app/FrmTolvaneBase.h"

#include "app/ResultadoDelClic.h"
#include "sync/CrearArchivo.h"
#include "sync/Enviar.h"
#include "sync/Recibir.h"

namespace tolvane {

// The qualified name calls the free function; an unqualified call here would recurse into this
// member.
void FrmTolvaneBase::Enviar() {
  tolvane::Enviar(sesion_);
}

void FrmTolvaneBase::Recibir() {
  tolvane::Recibir(sesion_);
}

void FrmTolvaneBase::CrearArchivo(std::string_view Ruta, std::string_view Dato, bool NoAgrega) {
  tolvane::CrearArchivo(sesion_.Sistema(), Ruta, Dato, NoAgrega);
}

// Clic takes plain function pointers, so the Qt and Win32 windows can each pass their own beep.
void FrmTolvaneBase::Clic(const char* operacion, ResultadoTransferencia (*transferencia)(Sesion&),
                          void (*pitar)()) {
  // The result is stored before it is reported, so UltimoClic already holds it while any message
  // box is open.
  ultimoClic_ = TransferenciaDelClic(sesion_, operacion, [&] { return transferencia(sesion_); });
  InformarResultadoDelClic(sesion_, ultimoClic_, pitar);
}

}  // namespace tolvane

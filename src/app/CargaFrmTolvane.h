#pragma once

#include "os/Pantalla.h"
#include "sesion/Sesion.h"
#include "sync/Resultado.h"

namespace tolvane {

// What the load handler of the main window did.
enum class Carga {
  kMostrarVentana,          // the start-up ran; the window is to be shown
  kSinPantalla,             // the window was asked for where there is no display
  kTransferenciaRealizada,  // an unattended transfer ran; the process ends
};

struct CargaRealizada {
  Carga carga = Carga::kMostrarVentana;
  // The unattended transfer's outcome (kTransferenciaRealizada).
  ResultadoTransferencia transferencia;
};

// The load handler of FrmTolvane, without Qt: it runs before any window
// exists, so that an unattended transfer needs no window system at all.
// It reads the session's command line (lineaComandos of its platform);
// unless the window is asked for on a machine without a display, it runs
// the common start-up InicializarSistema, then the transfer that the command
// line names.
CargaRealizada CargarFrmTolvane(Sesion& sesion, bool hayPantalla);

}  // namespace tolvane

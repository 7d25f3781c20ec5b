/*
 * Picks the action from the session's command line and, unless the window is asked for without a
 * display, runs the start-up and then the chosen transfer.
 */
#include "app/CargaFrmTolvane.h"

#include "app/Despacho.h"
#include "startup/InicializarSistema.h"
#include "sync/Enviar.h"
#include "sync/Recibir.h"

namespace tolvane {

CargaRealizada CargarFrmTolvane(Sesion& sesion, bool hayPantalla) {
  const Accion accion = AccionDeLineaComandos(sesion.Sistema().lineaComandos);
  // This check comes before InicializarSistema, so such a request does no start-up work.
  if (accion == Accion::kMostrarVentana && !hayPantalla) return {Carga::kSinPantalla, {}};
  OpcionesDeInicio inicio;
  InicializarSistema(sesion, inicio);
  switch (accion) {
    case Accion::kEnviar:
      return {Carga::kTransferenciaRealizada, Enviar(sesion)};
    case Accion::kRecibir:
      return {Carga::kTransferenciaRealizada, Recibir(sesion)};
    case Accion::kMostrarVentana:
      break;
  }
  return {Carga::kMostrarVentana, {}};
}

}  // namespace tolvane

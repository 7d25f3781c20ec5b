/*
 * Runs the window's body and, when a person started the program, puts a non-success reason in a
 * blocking critical box as well as on standard error.
 */
#include "app/VentanaOMotivo.h"

#include "app/Despacho.h"
#include "os/Pantalla.h"

namespace tolvane {

Salida VentanaOMotivo(Sesion& sesion, const std::function<Salida()>& ventana) {
  Salida salida = SalidaDe(ventana);
  const Plataforma& sistema = sesion.Sistema();
  // A person is assumed only when the command line asks for the window and a visible screen
  // exists.
  const bool deUnaPersona =
      AccionDeLineaComandos(sistema.lineaComandos) == Accion::kMostrarVentana &&
      HayPantallaVisible(*sistema.ambiente);
  // Successes and silent failures pass through untouched, and so does every unattended run.
  if (!deUnaPersona || salida.codigo == CodigoSalida::kExito || salida.mensaje.empty()) {
    return salida;
  }
  // Standard error first: a log has it even while the box waits.
  Decir(sesion, salida);
  sistema.dialogos->Mostrar(salida.mensaje, msgbox::kSoloAceptar | msgbox::kIconoCritico,
                            sistema.nombreProducto, sesion.Secretos());
  // The reason has already been printed, so the message is cleared and a later Decir of this
  // Salida prints nothing.
  salida.mensaje.clear();
  return salida;
}

}  // namespace tolvane

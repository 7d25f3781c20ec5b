/*
 * Runs a window click's transfer and notes it as one entry of the station's run journal:
 * operation, start and end time, exit code, main connection's server and database. It then tells
 * the operator about the outcome. A refused click produces no journal entry, a running transfer
 * only beeps, and only a failure not yet shown opens a message box.
 */
#include "app/ResultadoDelClic.h"

#include <chrono>

#include "app/Salida.h"
#include "app/programa/Bitacora.h"
#include "os/Plataforma.h"
#include "sync/Resultado.h"

namespace tolvane {

ResultadoTransferencia TransferenciaDelClic(
    const Sesion& sesion, const char* operacion,
    const std::function<ResultadoTransferencia()>& transferencia) {
  // The start time is taken before the transfer, so the entry covers the whole transfer.
  RegistroDeEjecucion registro;
  registro.inicio = std::chrono::system_clock::now();
  registro.operacion = operacion;
  ResultadoTransferencia resultado = transferencia();
  // A refusal is recognised by its detail text alone. It returns before any timing or journaling,
  // so the running transfer keeps the only entry.
  if (resultado.detalle == TransferenciaRechazada().detalle) return resultado;
  registro.fin = std::chrono::system_clock::now();
  // The journal stores the same exit code an unattended run would return. For example,
  // kSinPendientes maps to kExito, that is 0.
  registro.codigo = static_cast<int>(SalidaDeTransferencia(resultado).codigo);
  registro.servidor = sesion.Principal().Servidor;
  registro.base = sesion.Principal().BaseDeDatos;
  AnotarTransferencia(registro, resultado);
  BitacoraDeLaEstacion(sesion)->Registrar(registro);
  return resultado;
}

void InformarResultadoDelClic(const Sesion& sesion, const ResultadoTransferencia& resultado,
                              void (*pitar)()) {
  const Plataforma& sistema = sesion.Sistema();
  // kEnCurso is checked first, so a refused click never opens a box even if it also counts as a
  // failure.
  if (resultado.estado == EstadoTransferencia::kEnCurso) {
    pitar();
  } else if (resultado.Fallo() && !resultado.mostrado) {
    // A success shows nothing. A failure already shown during the transfer (`mostrado`) is not
    // shown twice.
    MostrarMensaje(sistema, resultado.detalle, msgbox::kSoloAceptar | msgbox::kIconoExclamacion,
                   sistema.nombreProducto, sesion.Secretos());
  }
}

}  // namespace tolvane

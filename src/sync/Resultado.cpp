/*
 * Builds the outcomes of a transfer that is refused before it starts, and holds the session's
 * single transfer slot, which a guard takes only when it is free and gives back only if it took
 * it.
 */
#include "sync/Resultado.h"

#include <utility>

#include "base/Texto.h"
#include "os/Rutas.h"

namespace tolvane {
ResultadoTransferencia TransferenciaRechazada() {
  return {EstadoTransferencia::kEnCurso, "Ya hay una transferencia en curso.", false};
}

ResultadoTransferencia CarpetaOcupada(const Plataforma& sistema, std::string_view carpeta,
                                      int segundos) {
  return {EstadoTransferencia::kEnCurso,
          "Otro programa está transfiriendo pedidos en " + NombreDeRuta(sistema, carpeta) +
              " y no terminó en " + Cantidad(segundos, "segundo", "segundos") +
              ". No se hizo nada; vuelva a intentarlo cuando termine.",
          false};
}

// obtenido_ is read before the flag is set, so a second guard made while the first lives holds
// nothing, and its destructor leaves the first's slot alone.
TurnoDeTransferencia::TurnoDeTransferencia(Sesion& sesion)
    : sesion_(sesion), obtenido_(!sesion.transferenciaEnCurso) {
  if (obtenido_) sesion_.transferenciaEnCurso = true;
}

TurnoDeTransferencia::~TurnoDeTransferencia() {
  if (obtenido_) sesion_.transferenciaEnCurso = false;
}

}  // namespace tolvane

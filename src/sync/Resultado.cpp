#include "sync/Resultado.h"

#include <utility>

#include "components/Texto.h"
#include "os/Rutas.h"

namespace tolvane {
namespace {

ResultadoTransferencia& Ultimo() {
  static ResultadoTransferencia resultado;
  return resultado;
}

bool& TransferenciaEnCurso() {
  static bool enCurso = false;
  return enCurso;
}

}  // namespace

const ResultadoTransferencia& UltimoResultado() {
  return Ultimo();
}

void FijarUltimoResultado(ResultadoTransferencia resultado) {
  Ultimo() = std::move(resultado);
}

ResultadoTransferencia TransferenciaRechazada() {
  return {EstadoTransferencia::kEnCurso, "Ya hay una transferencia en curso.", false};
}

ResultadoTransferencia CarpetaOcupada(std::string_view carpeta, int segundos) {
  return {EstadoTransferencia::kEnCurso,
          "Otro programa está transfiriendo pedidos en " + NombreDeRuta(carpeta) +
              " y no terminó en " + Cantidad(segundos, "segundo", "segundos") +
              ". No se hizo nada; vuelva a intentarlo cuando termine.",
          false};
}

TurnoDeTransferencia::TurnoDeTransferencia() : obtenido_(!TransferenciaEnCurso()) {
  if (obtenido_) TransferenciaEnCurso() = true;
}

TurnoDeTransferencia::~TurnoDeTransferencia() {
  if (obtenido_) TransferenciaEnCurso() = false;
}

}  // namespace tolvane

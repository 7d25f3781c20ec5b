#include "sync/Resultado.h"

#include <utility>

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

TurnoDeTransferencia::TurnoDeTransferencia() : obtenido_(!TransferenciaEnCurso()) {
  if (obtenido_) TransferenciaEnCurso() = true;
}

TurnoDeTransferencia::~TurnoDeTransferencia() {
  if (obtenido_) TransferenciaEnCurso() = false;
}

}  // namespace tolvane

#include "app/Salida.h"

namespace tolvane {
namespace {

CodigoSalida CodigoDe(EstadoTransferencia estado) {
  switch (estado) {
    case EstadoTransferencia::kCompletada:
    case EstadoTransferencia::kSinPendientes:
      return CodigoSalida::kExito;
    case EstadoTransferencia::kErrorBaseDatos:
      return CodigoSalida::kErrorBaseDatos;
    case EstadoTransferencia::kErrorArchivo:
      return CodigoSalida::kErrorArchivo;
    case EstadoTransferencia::kSinArchivo:
      return CodigoSalida::kSinArchivo;
    case EstadoTransferencia::kScriptNoIniciado:
      return CodigoSalida::kScriptNoIniciado;
    case EstadoTransferencia::kScriptFallido:
      return CodigoSalida::kScriptFallido;
    case EstadoTransferencia::kEnCurso:  // in an unattended run only another program's
      return CodigoSalida::kCarpetaOcupada;
  }
  return CodigoSalida::kErrorInterno;
}

}  // namespace

Salida SalidaDeTransferencia(const ResultadoTransferencia& resultado) {
  return {CodigoDe(resultado.estado), resultado.mostrado ? std::string() : resultado.detalle};
}

}  // namespace tolvane

/*
 * Turns how a run ended into an exit code and a message. CodigoDe maps each transfer state to a
 * code. SalidaDe catches the errors a program body throws and turns them into a Salida. Decir
 * prints the message with the session's secrets hidden. Terminar chains SalidaDe and Decir and
 * hands the code to the process.
 */
#include "app/Salida.h"

#include <exception>
#include <iostream>

#include "base/ErrorEjecucion.h"

namespace tolvane {
namespace {

// Both a completed transfer and one with nothing pending count as success. kConfiguracionInvalida
// is reported as incorrect usage.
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
    case EstadoTransferencia::kConfiguracionInvalida:
      return CodigoSalida::kUsoIncorrecto;
    case EstadoTransferencia::kParcial:
      return CodigoSalida::kParcial;
    case EstadoTransferencia::kEnCurso:  // in an unattended run only another program's
      return CodigoSalida::kCarpetaOcupada;
  }
  // Reached only for a value outside the enum's named states, which is then reported as an
  // internal error.
  return CodigoSalida::kErrorInterno;
}

}  // namespace

Salida SalidaDeTransferencia(const ResultadoTransferencia& resultado) {
  // A detail the operator has already seen becomes an empty message, which Decir then skips.
  return {CodigoDe(resultado.estado), resultado.mostrado ? std::string() : resultado.detalle,
          resultado};
}

// FinDelProceso is caught first, so its own exit code is kept. Any other ErrorEjecucion or
// std::exception becomes kErrorInterno. Anything else thrown propagates to the caller.
Salida SalidaDe(const std::function<Salida()>& programa) {
  try {
    return programa();
  } catch (const FinDelProceso& fin) {
    return {fin.Codigo(), fin.what()};
  } catch (const ErrorEjecucion& error) {
    return {CodigoSalida::kErrorInterno, error.Descripcion()};
  } catch (const std::exception& error) {
    return {CodigoSalida::kErrorInterno, error.what()};
  }
}

void Decir(const Sesion& sesion, const Salida& salida) {
  // An empty message prints nothing, not even the "tolvane: " prefix.
  if (salida.mensaje.empty()) return;
  // Whatever the message quotes, no credential.
  (salida.codigo == CodigoSalida::kExito ? std::cout : std::cerr)
      << "tolvane: " << sesion.Ocultar(salida.mensaje) << '\n'
      << std::flush;
}

int Terminar(const Sesion& sesion, const std::function<Salida()>& programa) {
  const Salida salida = SalidaDe(programa);
  // The last word of every run.
  Decir(sesion, salida);
  // The enum's value is the process exit code itself, for example kUsoIncorrecto gives 2.
  return static_cast<int>(salida.codigo);
}

}  // namespace tolvane

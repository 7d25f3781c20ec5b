/*
 * Runs a routine's steps under an error handler and supplies three ready-made handlers. operator()
 * reruns a step while the handler asks for a retry and records each error. Once a handler says
 * kSalir, every later call returns false without running its step.
 */
#include "base/Trampa.h"

#include <utility>

namespace tolvane {

bool Trampa::operator()(const std::function<void()>& paso) {
  while (!abandonada_) {
    try {
      paso();
      return true;
    } catch (const ErrorEjecucion& error) {
      ultimoError_ = error;
      switch (manejador_(error)) {
        case Decision::kReintentar:
          // Retries have no limit: a handler that always answers kReintentar reruns the step for
          // as long as it keeps failing.
          continue;
        case Decision::kContinuar:
          return false;
        case Decision::kSalir:
          abandonada_ = true;
          return false;
      }
    }
  }
  return false;
}

Manejador OmitirFallos() {
  return [](const ErrorEjecucion&) { return Decision::kContinuar; };
}

Manejador IgnorarNumero(std::int32_t numero) {
  return IgnorarNumero(numero, [](const ErrorEjecucion&) { return Decision::kSalir; });
}

Manejador IgnorarNumero(std::int32_t numero, Manejador otros) {
  return [numero, otros = std::move(otros)](const ErrorEjecucion& error) {
    return error.Numero() == numero ? Decision::kContinuar : otros(error);
  };
}

Manejador SegunRespuesta(std::function<int(const ErrorEjecucion&)> preguntar) {
  return [preguntar = std::move(preguntar)](const ErrorEjecucion& error) {
    switch (preguntar(error)) {
      case 4:
        return Decision::kReintentar;
      case 5:
        return Decision::kContinuar;
      default:
        return Decision::kSalir;
    }
  };
}

}  // namespace tolvane

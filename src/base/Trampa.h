#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "base/ErrorEjecucion.h"

namespace tolvane {

// What an error handler decides about a step that raised a run-time error.
enum class Decision {
  kReintentar,  // run the failed step again
  kContinuar,   // skip it and go on with the next step
  kSalir,       // leave the routine: this and every later step are skipped
};

using Manejador = std::function<Decision(const ErrorEjecucion&)>;

// Runs the steps of a routine under one error handler, the way the suite's
// routines trap their errors. A routine creates one Trampa and passes each
// step to it:
//
//   Trampa paso(OmitirFallos());
//   paso([&] { ... });
//   paso([&] { ... });
//   if (paso.Abandonada()) return;
//
// Only ErrorEjecucion is trapped; anything else is a programming fault and
// propagates.
class Trampa {
 public:
  explicit Trampa(Manejador manejador) : manejador_(std::move(manejador)) {}

  // Runs `paso` unless the routine was left already. Returns true when the
  // step ran to its end.
  bool operator()(const std::function<void()>& paso);

  bool Abandonada() const noexcept { return abandonada_; }
  // The last error the handler saw, if any.
  const std::optional<ErrorEjecucion>& UltimoError() const noexcept { return ultimoError_; }

 private:
  Manejador manejador_;
  bool abandonada_ = false;
  std::optional<ErrorEjecucion> ultimoError_;
};

// Style (a): a failing step is skipped and the next one runs; nothing shown.
Manejador OmitirFallos();

// Style (b): the error `numero` is skipped like in style (a); any other error
// leaves the routine silently.
Manejador IgnorarNumero(std::int32_t numero);
// The error `numero` is skipped; any other error goes to `otros`, as in
// IgnorarNumero(n, ConsultarOperador()).
Manejador IgnorarNumero(std::int32_t numero, Manejador otros);

// Style (c): `preguntar` reports the error and returns the operator's answer
// as a message-box code: 4 (Retry) runs the step again, 5 (Ignore) goes on,
// anything else leaves the routine.
Manejador SegunRespuesta(std::function<int(const ErrorEjecucion&)> preguntar);

}  // namespace tolvane

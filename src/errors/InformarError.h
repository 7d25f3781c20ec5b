#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ErrorEjecucion.h"
#include "base/Trampa.h"
#include "os/Plataforma.h"
#include "sesion/Sesion.h"

namespace tolvane {

// Reports a run-time error to the operator in a modal message box of the
// session's platform, appends a line to "QXERR.LOG" and returns the answer
// code. The session's secrets never reach the box or the log. `botones`
// defaults to Abort/Retry/Ignore with the critical icon.
int InformarError(Sesion& sesion, const ErrorEjecucion& error,
                  std::optional<int> botones = std::nullopt,
                  std::optional<std::string_view> rutina = std::nullopt);

// Error style (c) with InformarError: Retry runs the step again, Ignore goes
// on, anything else leaves the routine. The session must outlive the
// handler.
Manejador ConsultarOperador(Sesion& sesion, std::optional<std::string> rutina = std::nullopt);

// The same with InformarError for readers that cannot repeat a step: Ignore
// goes on, anything else, Retry included, leaves the routine.
Manejador ConsultarOperadorSinReintentar(Sesion& sesion,
                                         std::optional<std::string> rutina = std::nullopt);

// The suite's error box (clsUtiles.MostrarError): the error with Abort,
// Retry and Ignore, titled with its source and `rutina`, `secretos` masked;
// returns the answer (3, 4 or 5).
int MostrarError(const Plataforma& sistema, const ErrorEjecucion& error, std::string_view rutina,
                 const std::vector<std::string>& secretos);

}  // namespace tolvane

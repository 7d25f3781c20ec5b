#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "errors/ErrorEjecucion.h"
#include "errors/Trampa.h"

namespace tolvane {

// Reports a run-time error to the operator in a modal message box, appends a
// line to "QXERR.LOG" and returns the answer code. `botones` defaults to
// Abort/Retry/Ignore with the critical icon.
int InformarError(const ErrorEjecucion& error, std::optional<int> botones = std::nullopt,
                  std::optional<std::string_view> rutina = std::nullopt);

// Error style (c) with InformarError: Retry runs the step again, Ignore goes
// on, anything else leaves the routine.
Manejador ConsultarOperador(std::optional<std::string> rutina = std::nullopt);

// The same with InformarError for readers that cannot repeat a step: Ignore
// goes on, anything else, Retry included, leaves the routine.
Manejador ConsultarOperadorSinReintentar(std::optional<std::string> rutina = std::nullopt);

}  // namespace tolvane

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sesion/Sesion.h"

namespace tolvane {

// Runs the non-blank statements of `script` on the session's main
// connection as one batch inside a
// transaction: "BEGIN TRANSACTION ", CR, CR, then CR + statement for each,
// then CR. Commits when the database reported no error; otherwise rolls back,
// records the batch in AUX_ERR and, when `mostrarMensaje`, shows the error.
//
//   huboError     false at the start; true when the database reported an error
//   nroError      native number of the first error, 0 without error; left
//                 untouched when nothing was sent or the run was abandoned
//   textoEjecutado  the batch exactly as sent
//   mensajeError  "native : description" CR LF per error (the last error of
//                 two or more is a summary and left out); with the matching
//                 ignore flag, a duplicate key (2627) or constraint conflict
//                 (547) gives only the first description and shows nothing
//
// Failures of its own steps are put to the operator (InformarError, routine
// "GActualizarDatoScript"): Retry repeats the step, Ignore goes on, anything
// else leaves.
void EjecutarScript(Sesion& sesion, const std::vector<std::string>& script, bool& huboError,
                    std::int32_t& nroError, bool ignorarDuplicados, bool ignorarRestricciones,
                    std::string& textoEjecutado, std::string& mensajeError, bool mostrarMensaje);

}  // namespace tolvane

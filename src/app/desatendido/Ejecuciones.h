#pragma once

#include <functional>
#include <string>

#include "app/Despacho.h"
#include "app/Salida.h"
#include "sesion/Sesion.h"

namespace tolvane {

// The runs of the command line that the window has no part in.

// Runs `cuerpo` and adds how it ended to the run journal, with the station of
// the session's main connection; `transferencia` adds what the run's
// transfer moved (Salida::transferencia).
Salida Registrada(const Sesion& sesion, const std::string& operacion, bool simulacion,
                  bool transferencia, const std::function<Salida()>& cuerpo);

// `tolvane estado`: the station named by the session's command line, on
// standard output as text or as one JSON object. Its exit code says whether
// anything needs a person.
Salida Estado(Sesion& sesion, bool json);

// The preview of the transfer `accion` of the station named by the session's
// command line: an export writes its file to `destino`, or to standard
// output when that is empty (what it says then goes to standard error, or
// nowhere when `silencio`); an import says what it would do.
Salida Simular(Sesion& sesion, Accion accion, const std::string& destino, bool silencio);

}  // namespace tolvane

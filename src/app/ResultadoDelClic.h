#pragma once

#include <functional>

#include "os/Plataforma.h"
#include "sesion/Sesion.h"
#include "sync/Resultado.h"

namespace tolvane {

// A click's transfer (`operacion` "enviar" or "recibir"), added to the run
// journal, and its outcome; a click refused because this window's transfer
// still runs is no run of its own.
ResultadoTransferencia TransferenciaDelClic(
    const Sesion& sesion, const char* operacion,
    const std::function<ResultadoTransferencia()>& transferencia);

// After a click on "Enviar" or "Descargar", in either window (Qt, Win32): a
// failure is shown unless the operator has seen it already; a click refused
// because a transfer is running only beeps (`pitar`), so that no message box
// holds the running transfer. The box shows none of the session's secrets.
void InformarResultadoDelClic(const Sesion& sesion, const ResultadoTransferencia& resultado,
                              void (*pitar)());

}  // namespace tolvane

#pragma once

#include <functional>

namespace tolvane {

// A click's transfer (`operacion` "enviar" or "recibir"), added to the run
// journal; a click refused because this window's transfer still runs is no
// run of its own.
void TransferenciaDelClic(const char* operacion, const std::function<void()>& transferencia);

// After a click on "Enviar" or "Descargar", in either window (Qt, Win32): a
// failure is shown unless the operator has seen it already; a click refused
// because a transfer is running only beeps (`pitar`), so that no message box
// holds the running transfer.
void InformarResultadoDelClic(void (*pitar)());

}  // namespace tolvane

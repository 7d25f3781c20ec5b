#pragma once

namespace tolvane {

// After a click on "Enviar" or "Descargar", in either window (Qt, Win32): a
// failure is shown unless the operator has seen it already; a click refused
// because a transfer is running only beeps (`pitar`), so that no message box
// holds the running transfer.
void InformarResultadoDelClic(void (*pitar)());

}  // namespace tolvane

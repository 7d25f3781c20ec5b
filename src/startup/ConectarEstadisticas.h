#pragma once

#include <string_view>

#include "sesion/Sesion.h"

namespace tolvane {

// The suite's statistics database, which holds its configuration table; its
// login has the same name.
inline constexpr std::string_view kNombreEstadisticas = "KT_JWHLTTUEHPMD";

// Opens the session's statistics connection on the statistics database, on
// the server and with the provider of the main connection, after making sure
// of its login (CrearUsuario), and reads the command time-out from its key
// "TimeOut" into the session's TimeOutComandos: the leading number of the value, rounded
// halves to even; 360 when the database cannot be opened, the value does not
// fit 16 bits or is 0 (a missing or non-numeric key is then stored as 0).
// A step that fails is skipped; nothing is reported and the main connection
// is never closed.
void ConectarEstadisticas(Sesion& sesion);

}  // namespace tolvane

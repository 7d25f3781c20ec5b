#pragma once

#include <optional>
#include <string>

#include "sesion/Sesion.h"

namespace tolvane {

// The credentials the start-up needs beyond the parameter text. None is
// built into the program for good: each is a setting of the environment
// whose default is the suite's value (see README, "Secrets").

// Password of the statistics login: TOLVANE_CLAVE_ESTADISTICAS, by default
// the statistics database's own name. Added to the session's secrets.
std::string ClaveEstadisticas(Sesion& sesion);

// Defaults of the INI file's connection section, in plain text (the start-up
// passes them encoded, as the file keeps them): TOLVANE_USUARIO_INI and
// TOLVANE_CLAVE_INI.
std::string UsuarioIniPorDefecto(const Sesion& sesion);
std::string ClaveIniPorDefecto(const Sesion& sesion);

// The password of the main connection when the parameter text has no
// "@Password" item: the first line of the file named by
// TOLVANE_PASSWORD_FILE, else the value of TOLVANE_PASSWORD; nullopt when
// neither is set. A password file that cannot be read, or that the group or
// other users may read or change, ends the process (FinDelProceso) with a
// message that says why, never with the password.
std::optional<std::string> ClaveDelEntorno(const Sesion& sesion);

}  // namespace tolvane

#pragma once

#include <string_view>

#include "sesion/Sesion.h"

namespace tolvane {

// Records that the connected user entered a program of the suite: one row in
// "Control_Acceso" of the session's main connection with the computer, the user, the form (the
// running program when `NombreFormulario` is empty), the user's menu task for
// it and the time. The task comes from TA_TAREAS and TA_MENU; without one
// the suite's main menu logs "Menu Principal", the database's own user and
// the supervisor log the program's name, anyone else an empty task. Nobody
// is refused. Sets the session's UsuarioLogeado to the connection's user,
// which loses its apostrophes on the way into the row.
//
// A step that fails is skipped; nothing is reported, except that a row the
// database refuses is shown to the operator by EjecutarScript.
void RegistrarAcceso(Sesion& sesion, std::string_view NombreFormulario);

}  // namespace tolvane

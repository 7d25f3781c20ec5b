#pragma once

#include <functional>

#include "app/Salida.h"
#include "sesion/Sesion.h"

namespace tolvane {

// The window's run (`ventana`: the load handler, then the window until it is
// closed) as a person who started it meets it when it cannot start (the
// station cannot be opened, the start-up failed): the reason goes to
// standard error, as every run's, and then into a box of the session's
// dialogs that waits for the person, so that whoever clicked the program
// sees why nothing opens. Only when a person started it: the window was
// asked for (the command line names no transfer) where someone can see it
// (HayPantallaVisible). An unattended run's reason stays on standard error
// alone, and nothing waits for anyone. The exit code is the run's.
Salida VentanaOMotivo(Sesion& sesion, const std::function<Salida()>& ventana);

}  // namespace tolvane

#pragma once

#include "sesion/Sesion.h"

namespace tolvane {

// The one session behind the suite's process-wide names (Cnn, CnnAux,
// Globales, Configuracion, ...), created on first use with the platform
// Os() and the connections Cnn() and CnnAux(), and kept for the life of the
// process. The program and the core never reach it: they are given their
// session.
Sesion& SesionPorDefecto();

}  // namespace tolvane

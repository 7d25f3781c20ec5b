#pragma once

#include "sesion/Sesion.h"

namespace tolvane {

// The one session behind the suite's process-wide names (Cnn, CnnAux,
// Globales, Configuracion, ...), created on first use with the platform
// Os() and the connections Cnn() and CnnAux(), and kept for the life of the
// process. The program and the core never reach it: they are given their
// session.
Sesion& SesionPorDefecto();

// The backends the default session's connections open from now on; until a
// program gives them (MotoresReales, a test its own), Conectar fails with
// "No hay motores de base de datos instalados".
void InstalarMotores(FabricaMotor motores);

}  // namespace tolvane

#pragma once

#include "sesion/ConfiguracionSistema.h"
#include "sesion/ValoresDeInicio.h"

namespace tolvane {

// The suite's process-wide values: the default session's (SesionPorDefecto).
using ValoresGlobales = ValoresDeInicio;
ValoresGlobales& Globales();
// Back to the values of a process that has not started up; for tests.
void ReiniciarGlobales();

// The default session's settings.
ConfiguracionSistema& Configuracion();

}  // namespace tolvane

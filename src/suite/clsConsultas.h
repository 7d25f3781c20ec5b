#pragma once

#include "sesion/ValoresDeInicio.h"

namespace tolvane {

// The suite's lookup component and the holder of the application folder:
// the default session's (SesionPorDefecto).
using clsConsultas = AjustesDeConsultas;
clsConsultas& Consultas();

using clsAplicacion = AjustesDeAplicacion;
clsAplicacion& Aplicacion();

}  // namespace tolvane

/*
 * Returns the default session's lookup settings and application settings, so every caller shares
 * the same ones.
 */
#include "suite/clsConsultas.h"

#include "suite/SesionPorDefecto.h"

namespace tolvane {

clsConsultas& Consultas() {
  return SesionPorDefecto().consultas;
}

clsAplicacion& Aplicacion() {
  return SesionPorDefecto().aplicacion;
}

}  // namespace tolvane

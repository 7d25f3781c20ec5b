/*
 * Points the process-wide values and settings at the default session's members. Resetting assigns
 * a freshly default-built ValoresGlobales over them.
 */
#include "suite/ModGlobal.h"

#include "suite/SesionPorDefecto.h"

namespace tolvane {

ValoresGlobales& Globales() {
  return SesionPorDefecto().inicio;
}

void ReiniciarGlobales() {
  Globales() = ValoresGlobales();
}

ConfiguracionSistema& Configuracion() {
  return SesionPorDefecto().configuracion;
}

}  // namespace tolvane

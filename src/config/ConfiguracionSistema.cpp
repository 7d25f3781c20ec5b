/*
 * Gives the single process-wide ConfiguracionSistema, created on first use by a function-local
 * static.
 */
#include "config/ConfiguracionSistema.h"

namespace tolvane {

ConfiguracionSistema& Configuracion() {
  static ConfiguracionSistema configuracion;
  return configuracion;
}

}  // namespace tolvane

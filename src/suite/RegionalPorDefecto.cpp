/*
 * Reads the regional settings from the default session's platform on every call.
 */
#include "suite/RegionalPorDefecto.h"

#include "suite/SesionPorDefecto.h"

namespace tolvane {

const ConfiguracionRegional& Regional() {
  return SesionPorDefecto().Sistema().regional;
}

}  // namespace tolvane

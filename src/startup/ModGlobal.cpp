/*
 * One function-local static holds the globals; resetting assigns fresh defaults.
 */
#include "startup/ModGlobal.h"

namespace tolvane {

ValoresGlobales& Globales() {
  static ValoresGlobales globales;
  return globales;
}

void ReiniciarGlobales() {
  Globales() = ValoresGlobales();
}

}  // namespace tolvane

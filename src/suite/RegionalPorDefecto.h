#pragma once

#include "base/Regional.h"

namespace tolvane {

// The regional settings of the default session's platform (SesionPorDefecto),
// for the suite's callers that convert values without a session.
const ConfiguracionRegional& Regional();

}  // namespace tolvane

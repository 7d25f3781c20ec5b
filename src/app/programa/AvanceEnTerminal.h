#pragma once

#include <memory>

#include "sesion/Avance.h"

namespace tolvane {

// The progress of a long transfer on standard error, rewritten in place, when
// standard error is a terminal; nullptr otherwise (a scheduler's log gets no
// progress lines). It shows once a transfer passes a few thousand statements.
std::shared_ptr<Avance> AvanceEnTerminal();

}  // namespace tolvane

#pragma once

#include "os/Plataforma.h"

namespace tolvane {

// Whether a window can be shown: a display (X11 or Wayland) or a Qt platform
// chosen through QT_QPA_PLATFORM, as `ambiente` says.
bool HayPantalla(const Ambiente& ambiente);

// Whether a person can see what is shown: a real display, not a platform
// such as "offscreen" chosen through QT_QPA_PLATFORM. A message box of an
// unattended run is shown only then; otherwise nobody could answer it.
bool HayPantallaVisible(const Ambiente& ambiente);

}  // namespace tolvane

#pragma once

#include <string>

#include "os/Plataforma.h"

namespace tolvane {

// Message boxes as Windows' own MessageBoxW: the suite's style and answer
// codes are Windows' (MB_ABORTRETRYIGNORE, IDRETRY, ...). Where nobody can
// see the desktop (a scheduled task's invisible window station) the message
// goes to standard error and is answered at once, as on a machine without a
// display.
class DialogosWin32 final : public Dialogos {
 private:
  int MostrarCaja(const std::string& texto, int estilo, const std::string& titulo) override;
};

}  // namespace tolvane

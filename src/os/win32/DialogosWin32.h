#pragma once

#include <memory>
#include <string>
#include <utility>

#include "os/Plataforma.h"

namespace tolvane {

// Message boxes as Windows' own MessageBoxW: the suite's style and answer
// codes are Windows' (MB_ABORTRETRYIGNORE, IDRETRY, ...). Where nobody can
// see the desktop (a scheduled task's invisible window station) the message
// goes to standard error and is answered at once, as on a machine without a
// display.
// `nombreProducto` is the platform's, left out of the title of a box that
// goes to standard error.
class DialogosWin32 final : public Dialogos {
 public:
  explicit DialogosWin32(std::string nombreProducto)
      : consola_(DialogosEnConsola(std::move(nombreProducto))) {}

 private:
  int MostrarCaja(const std::string& texto, int estilo, const std::string& titulo) override;
  std::shared_ptr<Dialogos> consola_;
};

}  // namespace tolvane

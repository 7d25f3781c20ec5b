#pragma once

#include <string>

#include "os/Plataforma.h"

namespace tolvane {

// Message boxes of an unattended run: shown as Qt message boxes when there is
// a display (the QApplication is made at the first one), written to standard
// error and answered at once where there is none, so that nothing waits for
// an operator who cannot see it.
class DialogosAlPedir final : public Dialogos {
 public:
  int Mostrar(const std::string& texto, int estilo, const std::string& titulo) override;
};

}  // namespace tolvane

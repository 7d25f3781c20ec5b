#pragma once

#include <string>

#include "os/Plataforma.h"

namespace tolvane {

// Message boxes as modal Qt message boxes, with the suite's style codes
// (buttons, icon, default button) and answer codes. Needs a QApplication.
class DialogosQt final : public Dialogos {
 public:
  int Mostrar(const std::string& texto, int estilo, const std::string& titulo) override;
};

}  // namespace tolvane

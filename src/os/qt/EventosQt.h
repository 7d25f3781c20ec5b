#pragma once

#include "os/Plataforma.h"

namespace tolvane {

// Lets the Qt windows repaint and take clicks while an operation runs on
// their thread. Needs a QApplication.
class EventosQt final : public Eventos {
 public:
  void Procesar() override;
};

}  // namespace tolvane

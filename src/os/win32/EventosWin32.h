#pragma once

#include "os/Plataforma.h"

namespace tolvane {

// Lets the Win32 windows repaint and take clicks while an operation runs on
// their thread: the thread's pending messages are dispatched.
class EventosWin32 final : public Eventos {
 public:
  void Procesar() override;
};

}  // namespace tolvane

#include "os/win32/EventosWin32.h"

#include <windows.h>

namespace tolvane {

void EventosWin32::Procesar() {
  MSG mensaje{};
  while (PeekMessageW(&mensaje, nullptr, 0, 0, PM_REMOVE)) {
    if (mensaje.message == WM_QUIT) {
      // Left for the window's own loop, which ends on it.
      PostQuitMessage(static_cast<int>(mensaje.wParam));
      return;
    }
    TranslateMessage(&mensaje);
    DispatchMessageW(&mensaje);
  }
}

}  // namespace tolvane

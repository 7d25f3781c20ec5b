#pragma once

#include <QApplication>

namespace tolvane::prueba {

// The one QApplication of the window tests, created on first use; offscreen
// unless the environment chooses a platform (CTest sets offscreen).
QApplication& AplicacionQt();

}  // namespace tolvane::prueba

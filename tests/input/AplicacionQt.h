#pragma once

#include <QApplication>

namespace tolvane::prueba {

// The one QApplication of the widget tests, created on first use. Without a
// platform chosen by the environment the widgets run offscreen, so the tests
// need no display; under Xvfb they can run on the real X server.
QApplication& AplicacionQt();

}  // namespace tolvane::prueba

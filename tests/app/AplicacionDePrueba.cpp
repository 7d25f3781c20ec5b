#include "AplicacionDePrueba.h"

namespace tolvane::prueba {

QApplication& AplicacionQt() {
  static QApplication* aplicacion = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nombre[] = "test_app";
    static char* argv[] = {nombre, nullptr};
    // Kept for the life of the process: later tests need it.
    return new QApplication(argc, argv);
  }();
  return *aplicacion;
}

}  // namespace tolvane::prueba

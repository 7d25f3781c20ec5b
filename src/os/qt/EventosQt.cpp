/*
 * Handles the Qt events already waiting, then returns without waiting for more.
 */
#include "os/qt/EventosQt.h"

#include <QCoreApplication>

namespace tolvane {

void EventosQt::Procesar() {
  QCoreApplication::processEvents();
}

}  // namespace tolvane

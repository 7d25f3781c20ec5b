/*
 * Keeps the arguments main hands over and builds the QApplication from them on the first call to
 * AplicacionQt, reusing any one that already exists.
 */
#include "os/qt/AplicacionQt.h"

#include <memory>

namespace tolvane {
namespace {

// QApplication keeps references to both for its whole life.
int argc_ = 0;
char** argv_ = nullptr;
std::unique_ptr<QApplication> aplicacion_;

}  // namespace

void RecordarArgumentos(int argc, char** argv) {
  argc_ = argc;
  argv_ = argv;
}

QApplication& AplicacionQt() {
  if (auto* existente = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    return *existente;
  }
  // Static, so the fallback argv outlives the QApplication that keeps a reference to it.
  static char nombre[] = "tolvane";
  static char* sinArgumentos[] = {nombre, nullptr};
  if (argv_ == nullptr) {
    argc_ = 1;
    argv_ = sinArgumentos;
  }
  aplicacion_ = std::make_unique<QApplication>(argc_, argv_);
  return *aplicacion_;
}

VidaAplicacionQt::~VidaAplicacionQt() {
  aplicacion_.reset();
}

}  // namespace tolvane

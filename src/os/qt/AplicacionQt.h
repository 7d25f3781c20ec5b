#pragma once

#include <QApplication>

namespace tolvane {

// The process's one QApplication, made on first use from the program's
// arguments and kept until the VidaAplicacionQt of main ends. An unattended
// run makes it only when it has a message box to show, so a transfer needs
// no window system.
void RecordarArgumentos(int argc, char** argv);
QApplication& AplicacionQt();

// Held by main: the QApplication that AplicacionQt made goes with it, while
// main still runs. Left to the exit handlers it would be destroyed after
// process-wide objects of Qt that it still uses, and the program would crash
// on its way out.
class VidaAplicacionQt {
 public:
  VidaAplicacionQt() = default;
  ~VidaAplicacionQt();
  VidaAplicacionQt(const VidaAplicacionQt&) = delete;
  VidaAplicacionQt& operator=(const VidaAplicacionQt&) = delete;
};

}  // namespace tolvane

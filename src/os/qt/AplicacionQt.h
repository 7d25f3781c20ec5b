#pragma once

#include <QApplication>

namespace tolvane {

// The process's one QApplication, made on first use from the program's
// arguments and kept until the process ends. An unattended run makes it only
// when it has a message box to show, so a transfer needs no window system.
void RecordarArgumentos(int argc, char** argv);
QApplication& AplicacionQt();

}  // namespace tolvane

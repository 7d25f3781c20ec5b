/*
 * Maps a Qt key event onto the Windows virtual-key codes of tecla.
 */
#include "input/CodigoTecla.h"

#include <QKeyEvent>

namespace tolvane {

int CodigoTecla(const QKeyEvent& evento) {
  const int tecla = evento.key();
  if (tecla == Qt::Key_Backspace) return tecla::kRetroceso;
  if (tecla >= Qt::Key_0 && tecla <= Qt::Key_9) {
    const int digito = tecla - Qt::Key_0;
    const bool numerico = evento.modifiers().testFlag(Qt::KeypadModifier);
    // Keypad "7" gives 96 + 7 = 103, and main "7" gives 55.
    return (numerico ? tecla::kCeroNumerico : tecla::kCero) + digito;
  }
  return 0;
}

}  // namespace tolvane

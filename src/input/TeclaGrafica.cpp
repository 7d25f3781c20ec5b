#include "input/TeclaGrafica.h"

namespace tolvane {

TeclaGrafica::TeclaGrafica(const QString& texto, QWidget* padre) : QPushButton(texto, padre) {}

void TeclaGrafica::FijarColorFondo(const QColor& color) {
  if (color == colorFondo_) return;
  colorFondo_ = color;
  // A style sheet paints the colour flat under every style; the outset
  // border keeps the look of a key and sinks while the button is down.
  setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: palette(button-text);"
                               " border: 2px outset %2; }"
                               "QPushButton:pressed { border-style: inset; }")
                    .arg(color.name(), color.darker(130).name()));
}

}  // namespace tolvane

#pragma once

#include <QColor>
#include <QPushButton>

namespace tolvane {

// A push button that always shows its back colour. The keypad tells the
// operator which key is down by colour alone, so the colour cannot be left to
// widget styles that paint their own gradient over the palette.
class TeclaGrafica : public QPushButton {
 public:
  TeclaGrafica(const QString& texto, QWidget* padre);

  void FijarColorFondo(const QColor& color);
  const QColor& ColorFondo() const noexcept { return colorFondo_; }

 private:
  QColor colorFondo_;
};

}  // namespace tolvane

#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>

class QLineEdit;

namespace tolvane {

class Sesion;
class TeclaGrafica;

// On-screen numeric keypad for typing an amount with the mouse or a touch
// screen: ten digit keys, a decimal-point key, "Supr" and "OK". The amount is
// kept as text in a small box of the control that also takes typing from the
// physical keyboard; every change of it is reported with ImporteModificado
// and the confirmation with OK with ImporteAceptado.
//
// The child widgets carry the object names "CmbBoton(0)" ... "CmbBoton(10)"
// (index 10 is the decimal point), "CmdBorrar", "CmdAceptar" and
// "TxtImporte".
//
// An amount it cannot take is told in a box of the session's platform.
class UCTecladoNum : public QWidget {
  Q_OBJECT

 public:
  explicit UCTecladoNum(Sesion& sesion, QWidget* padre = nullptr);

  // Sets the amount text (raises ImporteModificado when the text changes).
  void Importe(const QString& importe);

  // Raises ImporteModificado with the current amount text. Always returns an
  // empty text.
  QString TeclaPulsada();

  // Raises ImporteAceptado. Always returns false.
  bool TeclaOK();

  // Lights the on-screen key that matches the Windows virtual-key code
  // (8 Backspace, 48-57 main digits, 96-105 keypad digits) with the pressed
  // colour, or gives it back the normal colour. Other codes do nothing.
  void ColorTeclaPresionada(int keyCode, bool presionada);

  QSize sizeHint() const override;

 signals:
  // `valor` is a copy of the amount text: changing it changes nothing here.
  void ImporteModificado(QString valor);
  void ImporteAceptado();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void CrearControles();
  void FijarOrdenTabulacion();
  void FiltrarCmbBoton(int indice, const QEvent& evento);
  void FiltrarTeclaConTeclado(TeclaGrafica& tecla, const QEvent& evento, bool conRaton);
  void FiltrarTxtImporte(const QEvent& evento);

  void CmbBoton_MouseDown(int indice);
  void CmbBoton_MouseUp(int indice);
  void CmdBorrar_Click();
  void CmdAceptar_Click();
  void EnfocarTxtImporte(int posicion);

  Sesion& sesion_;
  std::array<TeclaGrafica*, 11> CmbBoton{};
  TeclaGrafica* CmdBorrar = nullptr;
  TeclaGrafica* CmdAceptar = nullptr;
  QLineEdit* TxtImporte = nullptr;

  QColor ColorPresionada;
  QColor ColorNormal;
  // An entry with the on-screen keys has begun since start or the last OK.
  bool IngresoIniciado = false;
};

}  // namespace tolvane

/*
 * Builds the Qt form of the program's window: a fixed-size widget with two push buttons placed at
 * the design sizes of medidas_ventana. Each button's click goes to FrmTolvaneBase::Clic with the
 * matching free transfer function and QApplication::beep. Clic then runs the transfer on the
 * shared session, records it and reports the outcome.
 */
#include "app/FrmTolvane.h"

#include <QApplication>
#include <QPushButton>

#include "sync/Enviar.h"
#include "sync/Recibir.h"

namespace tolvane {
namespace {

using namespace medidas_ventana;

// Makes one button of the window's row. All buttons share the top, width and height, and only the
// left edge differs. `texto` is read as UTF-8, while `nombre` is read as Latin-1.
QPushButton* Boton(QWidget* ventana, const char* nombre, const char* texto, int izquierda) {
  // Passing `ventana` as the Qt parent makes the window own and delete the button.
  auto* boton = new QPushButton(QString::fromUtf8(texto), ventana);
  boton->setObjectName(QString::fromLatin1(nombre));
  boton->setGeometry(izquierda, kArribaBotones, kAnchoBoton, kAltoBoton);
  return boton;
}

}  // namespace

// The bases are built before the members, so `this` is already a QWidget when the buttons are
// created with it as their parent.
FrmTolvane::FrmTolvane(Sesion& sesion, QWidget* parent)
    : QWidget(parent),
      FrmTolvaneBase(sesion),
      cmdEnviar_(Boton(this, "CmdEnviar", "Enviar", kIzquierdaEnviar)),
      cmdRecibir_(Boton(this, "CmdRecibir", "Descargar", kIzquierdaRecibir)) {
  setObjectName(QStringLiteral("FrmTolvane"));
  setWindowTitle(QStringLiteral("Enviar y Recibir Pedidos"));
  resize(kAncho, kAlto);
  // Tab moves from "Enviar" to "Descargar", and "Enviar" starts with the focus.
  setTabOrder(cmdEnviar_, cmdRecibir_);
  cmdEnviar_->setFocus();
  // `&tolvane::Enviar` names the free function taking a Sesion, not the member
  // FrmTolvaneBase::Enviar. With `this` as the context object, Qt drops the connection when the
  // window is destroyed.
  connect(cmdEnviar_, &QPushButton::clicked, this,
          [this] { Clic("enviar", &tolvane::Enviar, &QApplication::beep); });
  connect(cmdRecibir_, &QPushButton::clicked, this,
          [this] { Clic("recibir", &tolvane::Recibir, &QApplication::beep); });
}

}  // namespace tolvane

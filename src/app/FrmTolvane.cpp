#include "app/FrmTolvane.h"

#include <QApplication>
#include <QPushButton>

#include "app/ResultadoDelClic.h"
#include "sync/CrearArchivo.h"
#include "sync/Enviar.h"
#include "sync/Recibir.h"

namespace tolvane {
namespace {

// Design sizes in pixels at 96 dots per inch (twips / 15).
constexpr int kAncho = 283;
constexpr int kAlto = 89;
constexpr int kAnchoBoton = 105;
constexpr int kAltoBoton = 41;
constexpr int kArribaBotones = 24;
constexpr int kIzquierdaEnviar = 24;
constexpr int kIzquierdaRecibir = 152;

QPushButton* Boton(QWidget* ventana, const char* nombre, const char* texto, int izquierda) {
  auto* boton = new QPushButton(QString::fromUtf8(texto), ventana);
  boton->setObjectName(QString::fromLatin1(nombre));
  boton->setGeometry(izquierda, kArribaBotones, kAnchoBoton, kAltoBoton);
  return boton;
}

}  // namespace

FrmTolvane::FrmTolvane(Sesion& sesion, QWidget* parent)
    : QWidget(parent),
      sesion_(sesion),
      cmdEnviar_(Boton(this, "CmdEnviar", "Enviar", kIzquierdaEnviar)),
      cmdRecibir_(Boton(this, "CmdRecibir", "Descargar", kIzquierdaRecibir)) {
  setObjectName(QStringLiteral("FrmTolvane"));
  setWindowTitle(QStringLiteral("Enviar y Recibir Pedidos"));
  resize(kAncho, kAlto);
  setTabOrder(cmdEnviar_, cmdRecibir_);
  cmdEnviar_->setFocus();
  connect(cmdEnviar_, &QPushButton::clicked, this, [this] { Clic("enviar", &tolvane::Enviar); });
  connect(cmdRecibir_, &QPushButton::clicked, this, [this] { Clic("recibir", &tolvane::Recibir); });
}

void FrmTolvane::Enviar() {
  tolvane::Enviar(sesion_);
}

void FrmTolvane::Recibir() {
  tolvane::Recibir(sesion_);
}

void FrmTolvane::CrearArchivo(std::string_view Ruta, std::string_view Dato, bool NoAgrega) {
  tolvane::CrearArchivo(sesion_.Sistema(), Ruta, Dato, NoAgrega);
}

void FrmTolvane::Clic(const char* operacion, ResultadoTransferencia (*transferencia)(Sesion&)) {
  ultimoClic_ = TransferenciaDelClic(sesion_, operacion, [&] { return transferencia(sesion_); });
  InformarResultadoDelClic(sesion_, ultimoClic_, &QApplication::beep);
}

}  // namespace tolvane

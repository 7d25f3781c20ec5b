#include "input/UCTecladoNum.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "base/Regional.h"
#include "base/Trampa.h"
#include "base/Utilidades.h"
#include "input/CodigoTecla.h"
#include "input/TeclaGrafica.h"
#include "input/Twips.h"
#include "os/Plataforma.h"
#include "sesion/Sesion.h"

namespace tolvane {
namespace {

constexpr int kPunto = 10;  // index of the decimal-point key

struct Ubicacion {
  int izquierda, arriba, ancho, alto;  // twips
};

// Where each key sits, by index of CmbBoton.
constexpr std::array<Ubicacion, 11> kUbicacionCmbBoton = {{
    {960, 2640, 855, 735},   // 0
    {40, 1800, 855, 735},    // 1
    {960, 1800, 855, 735},   // 2
    {1875, 1800, 855, 735},  // 3
    {40, 960, 855, 735},     // 4
    {960, 960, 855, 735},    // 5
    {1875, 960, 855, 735},   // 6
    {40, 120, 855, 735},     // 7
    {960, 120, 855, 735},    // 8
    {1875, 120, 855, 735},   // 9
    {40, 2640, 855, 735},    // .
}};
constexpr Ubicacion kUbicacionCmdBorrar{2800, 120, 855, 735};
constexpr Ubicacion kUbicacionCmdAceptar{2800, 960, 855, 2295};
constexpr Ubicacion kUbicacionTxtImporte{2160, 2880, 255, 285};
constexpr int kAnchoControl = 3720;
constexpr int kAltoControl = 3420;

// The keys by tab index 0..11; TxtImporte (12) and CmdAceptar (13) follow.
constexpr std::array<int, 11> kOrdenCmbBoton = {3, 4, 5, 6, 1, 2, 8, 7, 0, 9, kPunto};

void Ubicar(QWidget& control, const Ubicacion& u) {
  control.setGeometry(Pixeles(u.izquierda), Pixeles(u.arriba), Pixeles(u.ancho), Pixeles(u.alto));
}

QFont FuenteCalibri(bool negrita) {
  QFont fuente(QStringLiteral("Calibri"));
  fuente.setPointSizeF(8.25);
  fuente.setBold(negrita);
  return fuente;
}

bool EsTeclaDeFoco(const QEvent& evento) {
  const int tecla = static_cast<const QKeyEvent&>(evento).key();
  return tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab;
}

}  // namespace

UCTecladoNum::UCTecladoNum(Sesion& sesion, QWidget* padre)
    : QWidget(padre),
      sesion_(sesion),
      ColorPresionada(0, 255, 0),
      ColorNormal(palette().color(QPalette::Button)) {
  CrearControles();
  FijarOrdenTabulacion();
  resize(sizeHint());
}

QSize UCTecladoNum::sizeHint() const {
  return {Pixeles(kAnchoControl), Pixeles(kAltoControl)};
}

void UCTecladoNum::CrearControles() {
  const QFont fuenteTeclas = FuenteCalibri(false);
  auto crearTecla = [&](const QString& nombre, const QString& texto, const Ubicacion& u) {
    auto* tecla = new TeclaGrafica(texto, this);
    tecla->setObjectName(nombre);
    tecla->setFont(fuenteTeclas);
    tecla->FijarColorFondo(ColorNormal);
    tecla->installEventFilter(this);
    Ubicar(*tecla, u);
    return tecla;
  };
  for (int i = 0; i <= kPunto; ++i) {
    const QString texto = i == kPunto ? QStringLiteral(".") : QString::number(i);
    CmbBoton[static_cast<std::size_t>(i)] =
        crearTecla(QStringLiteral("CmbBoton(%1)").arg(i), texto,
                   kUbicacionCmbBoton[static_cast<std::size_t>(i)]);
  }
  CmdBorrar = crearTecla(QStringLiteral("CmdBorrar"), QStringLiteral("Supr"), kUbicacionCmdBorrar);
  CmdAceptar = crearTecla(QStringLiteral("CmdAceptar"), QStringLiteral("OK"), kUbicacionCmdAceptar);

  // Back and text colour are both the button face: the box is practically
  // invisible and the amount reaches the host through the signals.
  TxtImporte = new QLineEdit(this);
  TxtImporte->setObjectName(QStringLiteral("TxtImporte"));
  TxtImporte->setFont(FuenteCalibri(true));
  QPalette colores = TxtImporte->palette();
  colores.setColor(QPalette::Base, ColorNormal);
  colores.setColor(QPalette::Text, ColorNormal);
  TxtImporte->setPalette(colores);
  Ubicar(*TxtImporte, kUbicacionTxtImporte);
  TxtImporte->installEventFilter(this);

  connect(TxtImporte, &QLineEdit::textChanged, this, [this] { TeclaPulsada(); });
  connect(CmdBorrar, &QPushButton::clicked, this, [this] { CmdBorrar_Click(); });
  connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
}

void UCTecladoNum::FijarOrdenTabulacion() {
  QWidget* anterior = CmdBorrar;
  for (int indice : kOrdenCmbBoton) {
    QWidget* siguiente = CmbBoton[static_cast<std::size_t>(indice)];
    setTabOrder(anterior, siguiente);
    anterior = siguiente;
  }
  setTabOrder(anterior, TxtImporte);
  setTabOrder(TxtImporte, CmdAceptar);
}

void UCTecladoNum::Importe(const QString& importe) {
  TxtImporte->setText(importe);
}

QString UCTecladoNum::TeclaPulsada() {
  emit ImporteModificado(TxtImporte->text());
  return {};
}

bool UCTecladoNum::TeclaOK() {
  emit ImporteAceptado();
  return false;
}

void UCTecladoNum::ColorTeclaPresionada(int keyCode, bool presionada) {
  TeclaGrafica* tecla = nullptr;
  if (keyCode == tecla::kRetroceso) {
    tecla = CmdBorrar;
  } else if (keyCode >= tecla::kCero && keyCode <= tecla::kCero + 9) {
    tecla = CmbBoton[static_cast<std::size_t>(keyCode - tecla::kCero)];
  } else if (keyCode >= tecla::kCeroNumerico && keyCode <= tecla::kCeroNumerico + 9) {
    tecla = CmbBoton[static_cast<std::size_t>(keyCode - tecla::kCeroNumerico)];
  }
  if (tecla) tecla->FijarColorFondo(presionada ? ColorPresionada : ColorNormal);
}

bool UCTecladoNum::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == TxtImporte) {
    FiltrarTxtImporte(*evento);
  } else if (objeto == CmdBorrar) {
    FiltrarTeclaConTeclado(*CmdBorrar, *evento, true);
  } else if (objeto == CmdAceptar) {
    // The mouse does not light OK: only its keyboard presses do.
    FiltrarTeclaConTeclado(*CmdAceptar, *evento, false);
  } else {
    for (int i = 0; i <= kPunto; ++i) {
      if (objeto == CmbBoton[static_cast<std::size_t>(i)]) FiltrarCmbBoton(i, *evento);
    }
  }
  // The children still handle every event themselves.
  return false;
}

void UCTecladoNum::FiltrarCmbBoton(int indice, const QEvent& evento) {
  // Any mouse button counts, not just the one that clicks a push button.
  if (evento.type() == QEvent::MouseButtonPress) CmbBoton_MouseDown(indice);
  if (evento.type() == QEvent::MouseButtonRelease) CmbBoton_MouseUp(indice);
}

void UCTecladoNum::FiltrarTeclaConTeclado(TeclaGrafica& tecla, const QEvent& evento,
                                          bool conRaton) {
  switch (evento.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // Tab moves the focus away before the key goes up here, which would
      // leave the key lit.
      if (!EsTeclaDeFoco(evento)) {
        tecla.FijarColorFondo(evento.type() == QEvent::KeyPress ? ColorPresionada : ColorNormal);
      }
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      if (conRaton) {
        tecla.FijarColorFondo(evento.type() == QEvent::MouseButtonPress ? ColorPresionada
                                                                        : ColorNormal);
      }
      break;
    default:
      break;
  }
}

void UCTecladoNum::FiltrarTxtImporte(const QEvent& evento) {
  if (evento.type() == QEvent::KeyPress || evento.type() == QEvent::KeyRelease) {
    ColorTeclaPresionada(CodigoTecla(static_cast<const QKeyEvent&>(evento)),
                         evento.type() == QEvent::KeyPress);
  }
}

void UCTecladoNum::CmbBoton_MouseDown(int indice) {
  // The first key of a new entry replaces the amount shown, including the
  // one just confirmed with OK.
  if (!IngresoIniciado) {
    IngresoIniciado = true;
    TxtImporte->clear();
  }
  CmbBoton[static_cast<std::size_t>(indice)]->FijarColorFondo(ColorPresionada);
}

void UCTecladoNum::CmbBoton_MouseUp(int indice) {
  CmbBoton[static_cast<std::size_t>(indice)]->FijarColorFondo(ColorNormal);
  const QString texto = TxtImporte->text();
  if (indice == kPunto) {
    // One decimal separator at most, whichever of the two the amount holds.
    // Assigning an unchanged text raises no change.
    const bool tieneSeparador = texto.contains(u'.') || texto.contains(u',');
    TxtImporte->setText(tieneSeparador ? texto : texto + u'.');
  } else {
    TxtImporte->setText(texto + QString::number(indice));
  }
  EnfocarTxtImporte(static_cast<int>(TxtImporte->text().size()));
}

void UCTecladoNum::CmdBorrar_Click() {
  // Blanks at the end are not characters the operator sees: the key removes
  // the last one that is not a blank.
  QString texto = TxtImporte->text();
  while (texto.endsWith(u' ')) texto.chop(1);
  if (!texto.isEmpty()) TxtImporte->setText(texto.chopped(1));
  EnfocarTxtImporte(static_cast<int>(TxtImporte->text().size()));
}

void UCTecladoNum::CmdAceptar_Click() {
  // An amount that cannot be read (too many digits) is not confirmed: the
  // operator is told and the text stays for correction.
  Trampa paso([this](const ErrorEjecucion& error) {
    MostrarMensaje(sesion_.Sistema(), error.Descripcion(),
                   msgbox::kSoloAceptar | msgbox::kIconoExclamacion, error.Origen(),
                   sesion_.Secretos());
    return Decision::kSalir;
  });
  Moneda importe;
  paso([&] { importe = ValorNumerico(TxtImporte->text().toStdString()); });
  if (paso.Abandonada()) return;
  Importe(QString::fromStdString(importe.ATexto(sesion_.Sistema().regional.separadorDecimal)));
  IngresoIniciado = false;
  TeclaOK();
}

void UCTecladoNum::EnfocarTxtImporte(int posicion) {
  TxtImporte->setFocus(Qt::OtherFocusReason);
  TxtImporte->setCursorPosition(posicion);
}

}  // namespace tolvane

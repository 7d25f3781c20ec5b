// Shows the on-screen numeric keypad in a window, with the amount it holds
// and the events it raises, to try it with the mouse, a touch screen or the
// keyboard. With --captura it saves a picture of the window and ends.
//
// Exit codes: 0 done, 1 the picture could not be taken or written, 2 wrong
// command line.

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <cstring>

#include "input/UCTecladoNum.h"
#include "os/Plataforma.h"
#include "sesion/Sesion.h"

namespace {

// The window as the display shows it: from the screen where there is one, so
// that the picture is what an operator would see, else as Qt paints it.
QPixmap Captura(QWidget& ventana) {
  const QDeadlineTimer limite(5000);
  while (!ventana.windowHandle()->isExposed() && !limite.hasExpired()) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  QApplication::processEvents();
  QPixmap imagen = ventana.screen()->grabWindow(ventana.winId());
  return imagen.isNull() ? ventana.grab() : imagen;
}

}  // namespace

int main(int argc, char** argv) {
  // Help is answered before the window system is reached, so that it works
  // without a display.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
      std::printf(
          "Usage: tolvane_teclado [--captura archivo.png] [Qt options such as -platform]\n"
          "Shows the numeric keypad of the suite in a window, with the amount it holds\n"
          "and the events it raises.\n"
          "  --captura archivo.png  save a picture of the window (PNG) and end\n"
          "  -h, --help             show this help and end\n"
          "Exit codes: 0 done, 1 the picture could not be taken or written, 2 wrong\n"
          "command line.\n");
      return 0;
    }
  }

  // QApplication takes its own options (-platform, -style...) off the line.
  QApplication aplicacion(argc, argv);
  QCommandLineParser opciones;
  const QCommandLineOption captura(QStringLiteral("captura"),
                                   QStringLiteral("Save a picture of the window and end."),
                                   QStringLiteral("archivo.png"));
  opciones.addOption(captura);
  if (!opciones.parse(QApplication::arguments())) {
    std::fprintf(stderr, "%s\n", qPrintable(opciones.errorText()));
    return 2;
  }
  if (!opciones.positionalArguments().isEmpty()) {
    std::fprintf(stderr, "Unexpected argument: %s\n",
                 qPrintable(opciones.positionalArguments().first()));
    return 2;
  }

  // The keypad opens no database: its session has no backends.
  tolvane::Sesion sesion(tolvane::Os(), tolvane::FabricaMotor());
  QWidget ventana;
  ventana.setWindowTitle(QStringLiteral("Teclado numérico"));
  auto* teclado = new tolvane::UCTecladoNum(sesion, &ventana);
  auto* importe = new QLabel(QStringLiteral("Importe: "), &ventana);
  auto* eventos = new QListWidget(&ventana);
  eventos->setMinimumWidth(200);

  QObject::connect(teclado, &tolvane::UCTecladoNum::ImporteModificado, [=](const QString& valor) {
    importe->setText(QStringLiteral("Importe: ") + valor);
    eventos->addItem(QStringLiteral("ImporteModificado \"%1\"").arg(valor));
    eventos->scrollToBottom();
  });
  QObject::connect(teclado, &tolvane::UCTecladoNum::ImporteAceptado, [=] {
    eventos->addItem(QStringLiteral("ImporteAceptado"));
    eventos->scrollToBottom();
  });

  auto* derecha = new QVBoxLayout;
  derecha->addWidget(importe);
  derecha->addWidget(eventos);
  auto* disposicion = new QHBoxLayout(&ventana);
  disposicion->addWidget(teclado, 0, Qt::AlignTop);
  disposicion->addLayout(derecha);
  ventana.show();

  if (opciones.isSet(captura)) {
    const QString archivo = opciones.value(captura);
    if (!Captura(ventana).save(archivo)) {
      std::fprintf(stderr, "Could not write %s\n", qPrintable(archivo));
      return 1;
    }
    return 0;
  }
  return QApplication::exec();
}

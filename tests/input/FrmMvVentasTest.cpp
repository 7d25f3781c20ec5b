#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QSerialPort>
#include <QSignalSpy>

#include "input/AplicacionQt.h"
#include "input/FrmMvVentas.h"

namespace tolvane {
namespace {

class VentanaDeVentas : public ::testing::Test {
 protected:
  QApplication& aplicacion_ = prueba::AplicacionQt();
  FrmMvVentas ventana;
};

// The far end of a serial line: a real pseudo-terminal whose slave side the
// form's port opens as it would open a serial device (none exists on the
// machines that run the tests).
class Terminal {
 public:
  Terminal() : maestro_(posix_openpt(O_RDWR | O_NOCTTY)) {
    if (maestro_ < 0 || grantpt(maestro_) != 0 || unlockpt(maestro_) != 0) return;
    if (const char* nombre = ptsname(maestro_)) esclavo_ = QString::fromLocal8Bit(nombre);
  }
  ~Terminal() {
    if (maestro_ >= 0) ::close(maestro_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  const QString& Esclavo() const { return esclavo_; }
  bool Escribir(const QByteArray& datos) const {
    return ::write(maestro_, datos.constData(), static_cast<std::size_t>(datos.size())) ==
           datos.size();
  }

 private:
  int maestro_;
  QString esclavo_;
};

TEST_F(VentanaDeVentas, TieneSuTituloSuTamanoYUnPuertoConfiguradoSinAbrir) {
  EXPECT_EQ(ventana.windowTitle().toStdString(), "Form1");
  EXPECT_EQ(ventana.size(), QSize(304, 202));
  EXPECT_TRUE(ventana.findChildren<QWidget*>().isEmpty());
  const QSerialPort& puerto = ventana.MSComm1();
  EXPECT_EQ(puerto.baudRate(), 9600);
  EXPECT_EQ(puerto.dataBits(), QSerialPort::Data8);
  EXPECT_EQ(puerto.readBufferSize(), 1024);
  EXPECT_FALSE(puerto.isOpen());
}

TEST_F(VentanaDeVentas, AgregoRegargoNoCambiaNada) {
  static const struct {
    const char* nombre;
    Valor importe;
  } casos[] = {
      {"moneda", Valor(Moneda{125000})}, {"texto", Valor("12,5")},
      {"nulo", Valor::Nulo()},           {"vacio", Valor()},
      {"negativo", Valor(-3.5)},
  };
  for (const auto& caso : casos) {
    ventana.AgregoRegargo(caso.importe);
    EXPECT_EQ(ventana.windowTitle().toStdString(), "Form1") << caso.nombre;
    EXPECT_EQ(ventana.size(), QSize(304, 202)) << caso.nombre;
    EXPECT_FALSE(ventana.MSComm1().isOpen()) << caso.nombre;
    EXPECT_FALSE(ventana.isVisible()) << caso.nombre;
  }
}

TEST_F(VentanaDeVentas, CadaLlegadaDeDatosAlPuertoSeLeeYSeDescarta) {
  Terminal terminal;
  ASSERT_FALSE(terminal.Esclavo().isEmpty()) << "no pseudo-terminal available";
  QSerialPort& puerto = ventana.MSComm1();
  puerto.setPortName(terminal.Esclavo());
  ASSERT_TRUE(puerto.open(QIODevice::ReadWrite)) << puerto.errorString().toStdString();
  // Opening applies the stored settings to the line.
  EXPECT_EQ(puerto.baudRate(), 9600);

  static const struct {
    const char* nombre;
    QByteArray datos;
  } casos[] = {
      {"un peso de balanza", QByteArray("  12.500 kg\r\n")},
      {"un byte", QByteArray("x")},
      {"bytes binarios", QByteArray("\x00\xff\x02", 3)},
      {"mas que el buffer de entrada", QByteArray(3000, '7')},
  };
  QSignalSpy llegadas(&puerto, &QSerialPort::readyRead);
  for (const auto& caso : casos) {
    llegadas.clear();
    ASSERT_TRUE(terminal.Escribir(caso.datos)) << caso.nombre;
    // The form's handler is connected before the spy, so it has run when the
    // spy sees the event: nothing may be left to read.
    ASSERT_TRUE(llegadas.wait(5000)) << caso.nombre;
    EXPECT_EQ(puerto.bytesAvailable(), 0) << caso.nombre;
    // Whatever else the event brings in is dropped event by event as well.
    while (llegadas.wait(200)) EXPECT_EQ(puerto.bytesAvailable(), 0) << caso.nombre;
  }
  EXPECT_EQ(puerto.error(), QSerialPort::NoError);
  EXPECT_TRUE(ventana.findChildren<QWidget*>().isEmpty());
  puerto.close();
}

}  // namespace
}  // namespace tolvane

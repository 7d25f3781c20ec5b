#include "input/FrmMvVentas.h"

#include <QSerialPort>

#include "input/Twips.h"

namespace tolvane {
namespace {

constexpr int kAnchoCliente = 4560;  // twips
constexpr int kAltoCliente = 3030;
constexpr qint32 kBaudios = 9600;
// Qt's port has a receive buffer limit but no transmit buffer size: what is
// written is queued whole, so the stored 512 bytes have nothing to set.
constexpr qint64 kBufferEntrada = 1024;

}  // namespace

FrmMvVentas::FrmMvVentas(QWidget* padre) : QWidget(padre), MSComm1_(new QSerialPort(this)) {
  setWindowTitle(QStringLiteral("Form1"));
  resize(Pixeles(kAnchoCliente), Pixeles(kAltoCliente));

  MSComm1_->setObjectName(QStringLiteral("MSComm1"));
  MSComm1_->setBaudRate(kBaudios);
  MSComm1_->setDataBits(QSerialPort::Data8);
  MSComm1_->setReadBufferSize(kBufferEntrada);

  connect(MSComm1_, &QSerialPort::readyRead, this, &FrmMvVentas::MSComm1_OnComm);
  connect(MSComm1_, &QSerialPort::bytesWritten, this, &FrmMvVentas::MSComm1_OnComm);
  connect(MSComm1_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
    // Opening and closing the port report "no error"; that is no event.
    if (error != QSerialPort::NoError) MSComm1_OnComm();
  });
}

void FrmMvVentas::AgregoRegargo(const Valor& cualquierimporte) {
  static_cast<void>(cualquierimporte);
}

void FrmMvVentas::MSComm1_OnComm() {
  // The value read is the received input, all of it; it is not used.
  if (MSComm1_->isOpen()) static_cast<void>(MSComm1_->readAll());
}

}  // namespace tolvane

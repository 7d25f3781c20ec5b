#pragma once

#include <QWidget>

#include "base/Valor.h"

class QSerialPort;

namespace tolvane {

// Sales-entry form of the suite with its serial port. The form is a hook
// offered to the suite's other programs: it has no business logic and
// nothing here opens it. The port is configured but left closed; a host
// names and opens it through MSComm1().
class FrmMvVentas : public QWidget {
  Q_OBJECT

 public:
  explicit FrmMvVentas(QWidget* padre = nullptr);

  // Called by the sales entry when a surcharge is added; there is nothing to
  // do on this form, so the amount is ignored.
  void AgregoRegargo(const Valor& cualquierimporte);

  // The serial port: 9600 baud, 8 data bits, a receive buffer of 1024 bytes.
  QSerialPort& MSComm1() noexcept { return *MSComm1_; }

 private:
  // Every communications event of the port (data received, data sent, an
  // error) reads the received input and drops it, so that a device talking
  // to a port nobody listens to never fills the receive buffer.
  void MSComm1_OnComm();

  QSerialPort* MSComm1_;
};

}  // namespace tolvane

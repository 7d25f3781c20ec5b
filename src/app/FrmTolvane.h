#pragma once

#include <QWidget>
#include <string_view>

#include "sesion/Sesion.h"
#include "sync/Resultado.h"

class QPushButton;

namespace tolvane {

// The program's only window: "Enviar" runs an export, "Descargar" an import,
// each complete before the click handler returns. Its load handler runs
// before the window is built (CargarFrmTolvane), so an unattended transfer
// never creates it. Its transfers run on `sesion`, which must outlive it.
class FrmTolvane : public QWidget {
 public:
  explicit FrmTolvane(Sesion& sesion, QWidget* parent = nullptr);

  // The operations the window offers to the suite's programs.
  void Enviar();
  void Recibir();
  void CrearArchivo(std::string_view Ruta, std::string_view Dato, bool NoAgrega);

  QPushButton* CmdEnviar() const { return cmdEnviar_; }
  QPushButton* CmdRecibir() const { return cmdRecibir_; }
  // The outcome of the last click's transfer.
  const ResultadoTransferencia& UltimoClic() const { return ultimoClic_; }

 private:
  // A click's transfer, into the journal; then a failure is shown unless
  // the operator has seen it already, and a click refused because a transfer
  // is running only beeps, so that no message box holds the running transfer.
  void Clic(const char* operacion, ResultadoTransferencia (*transferencia)(Sesion&));

  Sesion& sesion_;
  ResultadoTransferencia ultimoClic_;
  QPushButton* cmdEnviar_;
  QPushButton* cmdRecibir_;
};

}  // namespace tolvane

#pragma once

#include <QWidget>

#include "app/FrmTolvaneBase.h"

class QPushButton;

namespace tolvane {

// The program's only window: "Enviar" runs an export, "Descargar" an import,
// each complete before the click handler returns. Its load handler runs
// before the window is built (CargarFrmTolvane), so an unattended transfer
// never creates it. Its transfers run on `sesion`, which must outlive it.
class FrmTolvane : public QWidget, public FrmTolvaneBase {
 public:
  explicit FrmTolvane(Sesion& sesion, QWidget* parent = nullptr);

  QPushButton* CmdEnviar() const { return cmdEnviar_; }
  QPushButton* CmdRecibir() const { return cmdRecibir_; }

 private:
  QPushButton* cmdEnviar_;
  QPushButton* cmdRecibir_;
};

}  // namespace tolvane

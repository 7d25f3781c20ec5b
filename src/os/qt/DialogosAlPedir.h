#pragma once

#include <memory>
#include <string>

#include "os/Plataforma.h"

namespace tolvane {

// Message boxes of a run that nobody may be watching. Without a display
// they are written to standard error and answered at once as a box nobody
// can answer (RespuestaSinOperador). With one they are Qt message boxes (the
// QApplication is made at the first one); in an unattended run, one started
// with a transfer word, the text also goes to standard error and the box
// closes by itself with that same answer after TOLVANE_ESPERA_AVISO seconds
// (60; 0 shows no box at all), so that no transfer waits for a person
// without end.
//
// Made on a platform, whose environment (the display, TOLVANE_ESPERA_AVISO)
// it reads at each box and whose product name the console text leaves out
// of a title.
class DialogosAlPedir final : public Dialogos {
 public:
  explicit DialogosAlPedir(const Plataforma& sistema, bool desatendido = true);

 private:
  int MostrarCaja(const std::string& texto, int estilo, const std::string& titulo) override;
  std::shared_ptr<Ambiente> ambiente_;
  std::shared_ptr<Dialogos> consola_;
  bool desatendido_;
};

}  // namespace tolvane

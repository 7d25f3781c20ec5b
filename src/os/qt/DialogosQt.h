#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "os/Plataforma.h"

namespace tolvane {

// Message boxes as modal Qt message boxes, with the suite's style codes
// (buttons, icon, default button) and answer codes. Needs a QApplication.
// Given a time, a box nobody answers within it closes by itself with the
// answer of a box nobody can answer (RespuestaSinOperador).
class DialogosQt final : public Dialogos {
 public:
  DialogosQt() = default;
  explicit DialogosQt(std::chrono::milliseconds cierre) : cierre_(cierre) {}

 private:
  int MostrarCaja(const std::string& texto, int estilo, const std::string& titulo) override;
  std::optional<std::chrono::milliseconds> cierre_;
};

}  // namespace tolvane

#pragma once

#include <chrono>

#include "os/Plataforma.h"

namespace tolvane {

// Lets the window process its messages from inside a loop of many short
// steps (the lines of a transfer file), at most once every `intervalo`: the
// window stays responsive and the loop does not pay for it at every step.
// The first call always lets it; without a window (sistema.eventos) nothing
// happens at all. The platform must outlive the object.
class EventosEspaciados {
 public:
  explicit EventosEspaciados(const Plataforma& sistema,
                             std::chrono::milliseconds intervalo = std::chrono::milliseconds{50})
      : sistema_(&sistema), intervalo_(intervalo) {}

  void Procesar();

 private:
  const Plataforma* sistema_;
  std::chrono::milliseconds intervalo_;
  std::chrono::steady_clock::time_point ultima_{};
  bool alguna_ = false;
};

}  // namespace tolvane

#pragma once

#include <chrono>

namespace tolvane {

// Lets the window process its messages from inside a loop of many short
// steps (the lines of a transfer file), at most once every `intervalo`: the
// window stays responsive and the loop does not pay for it at every step.
// The first call always lets it; without a window nothing happens at all.
class EventosEspaciados {
 public:
  explicit EventosEspaciados(std::chrono::milliseconds intervalo = std::chrono::milliseconds{50})
      : intervalo_(intervalo) {}

  void Procesar();

 private:
  std::chrono::milliseconds intervalo_;
  std::chrono::steady_clock::time_point ultima_{};
  bool alguna_ = false;
};

}  // namespace tolvane

#pragma once

#include <string_view>

namespace tolvane {

// How far a long transfer has gone, for a person who watches it: the
// statements written to the transfer file or read from the received one.
// The program's layer puts one in its session (Sesion::avance) where it has
// a terminal to show it on; the transfer only reports.
class Avance {
 public:
  virtual ~Avance() = default;
  // `que` says what is counted; `hechos` grows.
  virtual void Informar(std::string_view que, long long hechos) = 0;
  // The count is over.
  virtual void Terminar() = 0;
};

// The same on `avance` when there is one: without one, reporting costs
// nothing.
void InformarAvance(Avance* avance, std::string_view que, long long hechos);
void TerminarAvance(Avance* avance);

}  // namespace tolvane

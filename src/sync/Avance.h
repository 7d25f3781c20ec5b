#pragma once

#include <memory>
#include <string_view>

namespace tolvane {

// How far a long transfer has gone, for a person who watches it: the
// statements written to the transfer file or read from the received one.
// The program's layer puts one in place where it has a terminal to show it
// on; the transfer only reports.
class Avance {
 public:
  virtual ~Avance() = default;
  // `que` says what is counted; `hechos` grows.
  virtual void Informar(std::string_view que, long long hechos) = 0;
  // The count is over.
  virtual void Terminar() = 0;
};

// The process's one, or none (the default): then reporting costs nothing.
void FijarAvance(std::shared_ptr<Avance> avance);
void InformarAvance(std::string_view que, long long hechos);
void TerminarAvance();

}  // namespace tolvane

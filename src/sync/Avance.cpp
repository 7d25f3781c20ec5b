/*
 * Keeps the process's single Avance in a function-local static and forwards reports and the end of
 * a count to it.
 */
#include "sync/Avance.h"

#include <utility>

namespace tolvane {
namespace {

std::shared_ptr<Avance>& Actual() {
  static std::shared_ptr<Avance> avance;
  return avance;
}

}  // namespace

void FijarAvance(std::shared_ptr<Avance> avance) {
  Actual() = std::move(avance);
}

void InformarAvance(std::string_view que, long long hechos) {
  if (Actual()) Actual()->Informar(que, hechos);
}

void TerminarAvance() {
  if (Actual()) Actual()->Terminar();
}

}  // namespace tolvane

/*
 * Forwards progress reports to an optional Avance; when the pointer is null, both calls do
 * nothing.
 */
#include "sesion/Avance.h"

namespace tolvane {

void InformarAvance(Avance* avance, std::string_view que, long long hechos) {
  if (avance != nullptr) avance->Informar(que, hechos);
}

void TerminarAvance(Avance* avance) {
  if (avance != nullptr) avance->Terminar();
}

}  // namespace tolvane

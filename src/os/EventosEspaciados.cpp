/*
 * Throttles window event processing: Procesar runs ProcesarEventos at most once per interval,
 * timed on the steady clock.
 */
#include "os/EventosEspaciados.h"

#include "os/Plataforma.h"

namespace tolvane {

void EventosEspaciados::Procesar() {
  if (!sistema_->eventos) return;
  const auto ahora = std::chrono::steady_clock::now();
  if (alguna_ && ahora - ultima_ < intervalo_) return;
  alguna_ = true;
  ultima_ = ahora;
  ProcesarEventos(*sistema_);
}

}  // namespace tolvane

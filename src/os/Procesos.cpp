#include "os/Procesos.h"

#include <thread>

#include "os/Plataforma.h"

namespace tolvane {

void Pausar(const Plataforma& sistema, std::chrono::milliseconds duracion) {
  if (sistema.espera) {
    sistema.espera->Pausar(duracion);
  } else {
    std::this_thread::sleep_for(duracion);
  }
}

}  // namespace tolvane

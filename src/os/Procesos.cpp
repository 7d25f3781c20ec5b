#include "os/Procesos.h"

#include <thread>

#include "os/Plataforma.h"

namespace tolvane {

void Pausar(std::chrono::milliseconds duracion) {
  if (Os().espera) {
    Os().espera->Pausar(duracion);
  } else {
    std::this_thread::sleep_for(duracion);
  }
}

}  // namespace tolvane

#include "os/Procesos.h"

#include <thread>

namespace tolvane {

void Pausar(std::chrono::milliseconds duracion) {
  std::this_thread::sleep_for(duracion);
}

}  // namespace tolvane

/*
 * Decides which environment variables stay out of started programs, and holds the thread unless
 * sistema.espera takes over the wait.
 */
#include "os/Procesos.h"

#include <thread>

#include "base/Texto.h"
#include "os/Plataforma.h"

namespace tolvane {

bool SeQuedaEnElPrograma(std::string_view nombre) {
  constexpr std::string_view kContrasena = "TOLVANE_PASSWORD";
  // This is a case-blind prefix test: "tolvane_password_file" matches, while "TOLVANE_PASS" is too
  // short to match.
  return nombre.size() >= kContrasena.size() &&
         IgualesSinMayusculas(nombre.substr(0, kContrasena.size()), kContrasena);
}

void Pausar(const Plataforma& sistema, std::chrono::milliseconds duracion) {
  if (sistema.espera) {
    sistema.espera->Pausar(duracion);
  } else {
    std::this_thread::sleep_for(duracion);
  }
}

}  // namespace tolvane

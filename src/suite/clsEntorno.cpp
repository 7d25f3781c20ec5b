/*
 * Answers workstation questions from the default session's platform: the names through its
 * ambiente, and the temporary folder through CarpetaTemporal of os/Rutas.h.
 */
#include "suite/clsEntorno.h"

#include "os/Rutas.h"
#include "suite/SesionPorDefecto.h"

namespace tolvane {

std::string clsEntorno::NombreMaquina() const {
  return SesionPorDefecto().Sistema().ambiente->NombreMaquina();
}

std::string clsEntorno::UsuarioSistema() const {
  return SesionPorDefecto().Sistema().ambiente->UsuarioSistema();
}

std::string clsEntorno::CarpetaTemporal() const {
  // Qualified with tolvane:: because the member of the same name would otherwise hide the free
  // function.
  return tolvane::CarpetaTemporal(SesionPorDefecto().Sistema());
}

clsEntorno& Entorno() {
  static clsEntorno entorno;
  return entorno;
}

}  // namespace tolvane

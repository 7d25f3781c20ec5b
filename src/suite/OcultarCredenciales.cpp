/*
 * Forwards each credential call to the default session, so secrets registered here and those its
 * connections and start-up hold are kept in one list.
 */
#include "suite/OcultarCredenciales.h"

#include "suite/SesionPorDefecto.h"

namespace tolvane {

std::vector<std::string> SecretosConocidos() {
  return SesionPorDefecto().Secretos();
}

std::string OcultarCredenciales(std::string_view texto) {
  return SesionPorDefecto().Ocultar(texto);
}

void RegistrarSecreto(std::string secreto) {
  SesionPorDefecto().AgregarSecreto(std::move(secreto));
}

}  // namespace tolvane

/*
 * Builds a session's connections and gathers the secrets to mask. The constructor that takes
 * engines delegates to the other one with null connections, then creates both connections over one
 * shared trace.
 */
#include "sesion/Sesion.h"

#include <algorithm>

#include "base/OcultarSecretos.h"

namespace tolvane {

Sesion::Sesion(Plataforma& sistema, FabricaMotor motores)
    : Sesion(sistema, std::make_shared<TrazaSql>(sistema), nullptr, nullptr) {
  // motores is copied for the main connection and moved into the second one, so this order must be
  // kept.
  principal_ = std::make_unique<Enlace>(sistema, motores, traza_);
  estadisticas_ = std::make_unique<Enlace>(sistema, std::move(motores), traza_);
}

Sesion::Sesion(Plataforma& sistema, std::shared_ptr<TrazaSql> traza,
               std::unique_ptr<Enlace> principal, std::unique_ptr<Enlace> estadisticas)
    : sistema_(&sistema),
      traza_(std::move(traza)),
      principal_(std::move(principal)),
      estadisticas_(std::move(estadisticas)) {}

// The order is: passwords parsed from the connection string, secrets that were added, the whole
// string, then both connection passwords; the same text can appear more than once.
std::vector<std::string> Sesion::Secretos() const {
  // The whole connection string is the longest: it contains the password.
  std::vector<std::string> todos = ContrasenasDeCadena(inicio.CadenaDSN);
  todos.insert(todos.end(), secretos_.begin(), secretos_.end());
  todos.push_back(inicio.CadenaDSN);
  todos.push_back(principal_->Password);
  todos.push_back(estadisticas_->Password);
  return todos;
}

std::string Sesion::Ocultar(std::string_view texto) const {
  return OcultarSecretos(texto, Secretos());
}

void Sesion::AgregarSecreto(std::string secreto) {
  // Empty or repeated secrets are dropped, so the trace is told each secret only once.
  if (secreto.empty() || std::ranges::find(secretos_, secreto) != secretos_.end()) return;
  traza_->Ocultar(secreto);
  secretos_.push_back(std::move(secreto));
}

}  // namespace tolvane

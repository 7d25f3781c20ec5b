/*
 * Collects every credential the process knows, from the start-up connection string, both
 * connections and a run-time list, and hands them to OcultarSecretos to mask a text.
 */
#include "errors/OcultarCredenciales.h"

#include <algorithm>

#include "components/clsConexion.h"
#include "startup/ModGlobal.h"

namespace tolvane {
namespace {

std::vector<std::string>& Registrados() {
  // Built on first use, so registration works whatever the order of static initialisation.
  static std::vector<std::string> secretos;
  return secretos;
}

}  // namespace

void RegistrarSecreto(std::string secreto) {
  // Empty and repeated secrets are not stored.
  if (secreto.empty() || std::ranges::find(Registrados(), secreto) != Registrados().end()) return;
  Registrados().push_back(std::move(secreto));
}

std::vector<std::string> SecretosConocidos() {
  // The whole connection string is the longest: it contains the password.
  std::vector<std::string> secretos = ContrasenasDeCadena(Globales().CadenaDSN);
  secretos.insert(secretos.end(), Registrados().begin(), Registrados().end());
  secretos.push_back(Globales().CadenaDSN);
  secretos.push_back(Cnn().Password);
  secretos.push_back(CnnAux().Password);
  return secretos;
}

std::string OcultarCredenciales(std::string_view texto) {
  return OcultarSecretos(texto, SecretosConocidos());
}

}  // namespace tolvane

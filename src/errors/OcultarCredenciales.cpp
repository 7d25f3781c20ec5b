#include "errors/OcultarCredenciales.h"

#include <algorithm>
#include <cctype>

#include "components/clsConexion.h"
#include "components/clsUtiles.h"
#include "startup/ModGlobal.h"

namespace tolvane {
namespace {

constexpr std::string_view kOculto = "****";

std::vector<std::string>& Registrados() {
  static std::vector<std::string> secretos;
  return secretos;
}

void Reemplazar(std::string& texto, std::string_view secreto) {
  if (secreto.empty()) return;
  for (std::size_t pos = texto.find(secreto); pos != std::string::npos;
       pos = texto.find(secreto, pos + kOculto.size())) {
    texto.replace(pos, secreto.size(), kOculto);
  }
}

bool EsDeNombre(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Hides the value of every "<clave>=" item.
void OcultarValores(std::string& texto, std::string_view clave) {
  for (std::size_t pos = BuscarSinMayusculas(texto, clave); pos != std::string::npos;
       pos = BuscarSinMayusculas(texto, clave, pos + 1)) {
    if (pos > 0 && EsDeNombre(texto[pos - 1])) continue;
    std::size_t igual = pos + clave.size();
    while (igual < texto.size() && texto[igual] == ' ') ++igual;
    if (igual >= texto.size() || texto[igual] != '=') continue;
    std::size_t inicio = igual + 1;
    while (inicio < texto.size() && texto[inicio] == ' ') ++inicio;
    std::size_t fin = inicio;
    if (fin < texto.size() && texto[fin] == '{') {
      // A doubled closing brace stands for itself inside the braces.
      for (++fin; fin < texto.size(); ++fin) {
        if (texto[fin] != '}') continue;
        if (fin + 1 < texto.size() && texto[fin + 1] == '}') {
          ++fin;
        } else {
          ++fin;
          break;
        }
      }
    } else {
      fin = std::min(texto.find_first_of(";'\")", fin), texto.size());
    }
    texto.replace(inicio, fin - inicio, kOculto);
  }
}

}  // namespace

std::string OcultarSecretos(std::string_view texto, std::vector<std::string> secretos) {
  std::string resultado(texto);
  std::ranges::sort(secretos,
                    [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& secreto : secretos) Reemplazar(resultado, secreto);
  OcultarValores(resultado, "password");
  OcultarValores(resultado, "pwd");
  return resultado;
}

void RegistrarSecreto(std::string secreto) {
  if (secreto.empty() || std::ranges::find(Registrados(), secreto) != Registrados().end()) return;
  Registrados().push_back(std::move(secreto));
}

std::string OcultarCredenciales(std::string_view texto) {
  // The whole connection string is the longest: it contains the password.
  std::vector<std::string> secretos = Registrados();
  secretos.push_back(Globales().CadenaDSN);
  secretos.push_back(Cnn().Password);
  secretos.push_back(CnnAux().Password);
  return OcultarSecretos(texto, std::move(secretos));
}

}  // namespace tolvane

#include "errors/OcultarCredenciales.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "components/clsConexion.h"
#include "components/clsUtiles.h"
#include "startup/ModGlobal.h"

namespace tolvane {
namespace {

constexpr std::string_view kOculto = "****";

std::vector<std::string>& Secretos() {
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

// Hides the value of every "<clave>=" item; a value in braces may hold ";".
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
      fin = texto.find('}', fin);
      fin = fin == std::string::npos ? texto.size() : fin + 1;
    } else {
      fin = texto.find(';', fin);
      if (fin == std::string::npos) fin = texto.size();
    }
    texto.replace(inicio, fin - inicio, kOculto);
  }
}

}  // namespace

void RegistrarSecreto(std::string secreto) {
  if (secreto.empty() || std::ranges::find(Secretos(), secreto) != Secretos().end()) return;
  Secretos().push_back(std::move(secreto));
}

std::string OcultarCredenciales(std::string_view texto) {
  std::string resultado(texto);
  // The whole connection string first: it contains the password.
  Reemplazar(resultado, Globales().CadenaDSN);
  Reemplazar(resultado, Cnn().Password);
  Reemplazar(resultado, CnnAux().Password);
  for (const std::string& secreto : Secretos()) Reemplazar(resultado, secreto);
  OcultarValores(resultado, "password");
  OcultarValores(resultado, "pwd");
  return resultado;
}

}  // namespace tolvane

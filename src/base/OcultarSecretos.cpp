#include "base/OcultarSecretos.h"

#include <algorithm>
#include <cctype>

#include "base/AtributosCadena.h"
#include "base/Texto.h"

namespace tolvane {
namespace {

constexpr std::string_view kOculto = "****";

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

char Cierre(char abre) {
  return abre == '{' ? '}' : abre;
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
    if (fin < texto.size() && (texto[fin] == '{' || texto[fin] == '"' || texto[fin] == '\'')) {
      LeerEncerrado(texto, fin, Cierre(texto[fin]));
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

std::vector<std::string> ContrasenasDeCadena(std::string_view cadena) {
  std::vector<std::string> contrasenas;
  for (AtributoCadena& atributo : LeerAtributos(cadena)) {
    if (IgualesSinMayusculas(atributo.clave, "PWD") ||
        IgualesSinMayusculas(atributo.clave, "Password")) {
      contrasenas.push_back(std::move(atributo.valor));
    }
  }
  return contrasenas;
}

}  // namespace tolvane

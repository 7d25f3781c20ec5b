#include "base/OcultarSecretos.h"

#include <algorithm>
#include <cctype>

#include "base/AtributosCadena.h"
#include "base/Texto.h"

namespace tolvane {
namespace {

constexpr std::string_view kOculto = "****";

// Shorter, or made only of digits, a secret could be any word or number of a
// message ("Se enviaron 3 pedidos"): masking it there would both garble the
// message and give the secret away.
constexpr std::size_t kLargoComoTexto = 6;

std::size_t Caracteres(std::string_view texto) {
  // UTF-8: every byte but the continuation bytes starts a character.
  return static_cast<std::size_t>(std::ranges::count_if(
      texto, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool SeOcultaComoTexto(std::string_view secreto) {
  return Caracteres(secreto) >= kLargoComoTexto &&
         !std::ranges::all_of(secreto, [](char c) { return c >= '0' && c <= '9'; });
}

// `secreto` as a quoted literal: between two `comilla`, each one inside
// doubled.
std::string Entrecomillado(std::string_view secreto, char comilla) {
  std::string texto(1, comilla);
  for (const char c : secreto) {
    texto += c;
    if (c == comilla) texto += c;
  }
  return texto + comilla;
}

// Every `buscado` of `texto` becomes `reemplazo`.
void Reemplazar(std::string& texto, std::string_view buscado, std::string_view reemplazo) {
  if (buscado.empty()) return;
  for (std::size_t pos = texto.find(buscado); pos != std::string::npos;
       pos = texto.find(buscado, pos + reemplazo.size())) {
    texto.replace(pos, buscado.size(), reemplazo);
  }
}

bool EsDeNombre(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

char Cierre(char abre) {
  return abre == '{' ? '}' : abre;
}

// Hides the value of every "<clave>=" item. A value that starts with one of
// `secretos` (the longest first) is that secret whole, even when it holds a
// character that would end another value ("PWD=a'b" with the password a'b).
void OcultarValores(std::string& texto, std::string_view clave,
                    const std::vector<std::string>& secretos) {
  for (std::size_t pos = BuscarSinMayusculas(texto, clave); pos != std::string::npos;
       pos = BuscarSinMayusculas(texto, clave, pos + 1)) {
    if (pos > 0 && EsDeNombre(texto[pos - 1])) continue;
    std::size_t igual = pos + clave.size();
    while (igual < texto.size() && texto[igual] == ' ') ++igual;
    if (igual >= texto.size() || texto[igual] != '=') continue;
    std::size_t inicio = igual + 1;
    while (inicio < texto.size() && texto[inicio] == ' ') ++inicio;
    std::size_t fin = inicio;
    const auto conocido = std::ranges::find_if(secretos, [&](const std::string& secreto) {
      return !secreto.empty() && texto.compare(inicio, secreto.size(), secreto) == 0;
    });
    if (conocido != secretos.end()) {
      fin = inicio + conocido->size();
    } else if (fin < texto.size() &&
               (texto[fin] == '{' || texto[fin] == '"' || texto[fin] == '\'')) {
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
  for (const std::string& secreto : secretos) {
    if (secreto.empty()) continue;
    for (const char comilla : {'\'', '"'}) {
      Reemplazar(resultado, Entrecomillado(secreto, comilla),
                 std::string(1, comilla) + std::string(kOculto) + comilla);
    }
    if (SeOcultaComoTexto(secreto)) Reemplazar(resultado, secreto, kOculto);
  }
  OcultarValores(resultado, "password", secretos);
  OcultarValores(resultado, "pwd", secretos);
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

/*
 * Reads and writes connection strings as ordered key and value pairs. LeerAtributos finds each
 * pair and hands a value that opens with a brace or quote to LeerEncerrado; EscribirAtributos
 * builds the string back, putting in braces every value that reading would otherwise cut or trim;
 * BuscarAtributo looks a key up without regard to letter case.
 */
#include "base/AtributosCadena.h"

#include <algorithm>

#include "base/Texto.h"

namespace tolvane {
namespace {

// Blanks that Recortar-style trimming would remove, so a value starting or ending with one must be
// braced when written.
bool EsBlanco(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string LeerEncerrado(std::string_view cadena, std::size_t& i, char cierra) {
  std::string valor;
  // Steps past the opening character first. Example: "{a}}b}" from i = 0 gives "a}b" with i = 6;
  // with no closing character i stops at the end.
  for (++i; i < cadena.size(); ++i) {
    if (cadena[i] != cierra) {
      valor += cadena[i];
    } else if (i + 1 < cadena.size() && cadena[i + 1] == cierra) {
      valor += cierra;
      ++i;
    } else {
      ++i;
      break;
    }
  }
  return valor;
}

std::vector<AtributoCadena> LeerAtributos(std::string_view cadena) {
  std::vector<AtributoCadena> atributos;
  std::size_t i = 0;
  while (i < cadena.size()) {
    // Whichever comes first decides: a ';' before any '=' means a key with no value.
    const std::size_t igual = cadena.find_first_of("=;", i);
    if (igual == std::string_view::npos || cadena[igual] == ';') {
      const std::size_t fin = igual == std::string_view::npos ? cadena.size() : igual;
      const std::string clave = Recortar(cadena.substr(i, fin - i));
      // Empty keys, as from ";;" or a trailing ';', are dropped.
      if (!clave.empty()) atributos.push_back({clave, {}});
      i = fin + 1;
      continue;
    }
    AtributoCadena atributo{Recortar(cadena.substr(i, igual - i)), {}};
    i = igual + 1;
    while (i < cadena.size() && EsBlanco(cadena[i])) ++i;
    // An enclosed value is kept untrimmed, and whatever follows its closing character up to ';' is
    // dropped: "PWD={a;b} x;UID=u" gives PWD "a;b" and UID "u".
    if (i < cadena.size() && (cadena[i] == '{' || cadena[i] == '"' || cadena[i] == '\'')) {
      atributo.valor = LeerEncerrado(cadena, i, cadena[i] == '{' ? '}' : cadena[i]);
      const std::size_t fin = cadena.find(';', i);
      i = fin == std::string_view::npos ? cadena.size() : fin + 1;
    } else {
      const std::size_t fin = std::min(cadena.find(';', i), cadena.size());
      atributo.valor = Recortar(cadena.substr(i, fin - i));
      i = fin + 1;
    }
    // A pair with nothing before '=', such as "=x", is dropped.
    if (!atributo.clave.empty()) atributos.push_back(std::move(atributo));
  }
  return atributos;
}

const std::string* BuscarAtributo(const std::vector<AtributoCadena>& atributos,
                                  std::string_view clave) {
  for (const AtributoCadena& atributo : atributos) {
    // With duplicate keys the first one wins.
    if (IgualesSinMayusculas(atributo.clave, clave)) return &atributo.valor;
  }
  return nullptr;
}

std::string EscribirAtributos(const std::vector<AtributoCadena>& atributos) {
  std::string cadena;
  for (const AtributoCadena& atributo : atributos) {
    if (!cadena.empty()) cadena += ';';
    cadena += atributo.clave + '=';
    const std::string_view valor = atributo.valor;
    // A driver's name goes in braces as odbcinst.ini names it, blanks and all.
    const bool encerrar = IgualesSinMayusculas(atributo.clave, "DRIVER") ||
                          valor.find_first_of(";{}=") != std::string_view::npos ||
                          (!valor.empty() && (EsBlanco(valor.front()) || EsBlanco(valor.back())));
    if (!encerrar) {
      cadena += valor;
      continue;
    }
    cadena += '{';
    for (const char c : valor) {
      cadena += c;
      // Only '}' is doubled, as LeerEncerrado expects with '}' as closer: "x}y" becomes "{x}}y}".
      if (c == '}') cadena += '}';
    }
    cadena += '}';
  }
  return cadena;
}

}  // namespace tolvane

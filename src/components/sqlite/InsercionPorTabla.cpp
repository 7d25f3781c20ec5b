#include "components/sqlite/InsercionPorTabla.h"

#include <string>
#include <vector>

#include "base/Texto.h"

namespace tolvane {
namespace {

std::string_view SinBlancos(std::string_view texto) {
  const std::size_t inicio = texto.find_first_not_of(" \t\r\n");
  if (inicio == std::string_view::npos) return {};
  return texto.substr(inicio, texto.find_last_not_of(" \t\r\n") - inicio + 1);
}

// The items of "a, b, (c, d)" split at the commas outside parentheses,
// without their blanks; nullopt when an item is empty or a parenthesis is
// left open.
std::optional<std::vector<std::string>> Elementos(std::string_view lista) {
  std::vector<std::string> elementos;
  int profundidad = 0;
  std::size_t inicio = 0;
  for (std::size_t i = 0; i <= lista.size(); ++i) {
    if (i < lista.size() && lista[i] == '(') ++profundidad;
    if (i < lista.size() && lista[i] == ')' && --profundidad < 0) return std::nullopt;
    if (i < lista.size() && (lista[i] != ',' || profundidad > 0)) continue;
    const std::string_view elemento = SinBlancos(lista.substr(inicio, i - inicio));
    if (elemento.empty()) return std::nullopt;
    elementos.emplace_back(elemento);
    inicio = i + 1;
  }
  if (profundidad != 0) return std::nullopt;
  return elementos;
}

// `(` at `desde` up to its `)`: what stands between them.
std::optional<std::string_view> Parentesis(std::string_view texto, std::size_t desde,
                                           std::size_t& despues) {
  if (desde >= texto.size() || texto[desde] != '(') return std::nullopt;
  int profundidad = 0;
  for (std::size_t i = desde; i < texto.size(); ++i) {
    if (texto[i] == '(') ++profundidad;
    if (texto[i] == ')' && --profundidad == 0) {
      despues = i + 1;
      return texto.substr(desde + 1, i - desde - 1);
    }
  }
  return std::nullopt;
}

// The word at `desde` (blanks skipped first), and where it ends.
std::string_view Palabra(std::string_view texto, std::size_t& desde) {
  while (desde < texto.size() &&
         std::string_view(" \t\r\n").find(texto[desde]) != std::string_view::npos)
    ++desde;
  const std::size_t inicio = desde;
  while (desde < texto.size() &&
         (std::isalnum(static_cast<unsigned char>(texto[desde])) || texto[desde] == '_')) {
    ++desde;
  }
  return texto.substr(inicio, desde - inicio);
}

}  // namespace

std::optional<InsercionDirecta> InsercionPorTabla(std::string_view forma) {
  std::size_t pos = 0;
  if (!IgualesSinMayusculas(Palabra(forma, pos), "INSERT") ||
      !IgualesSinMayusculas(Palabra(forma, pos), "INTO")) {
    return std::nullopt;
  }
  const std::string_view vista = Palabra(forma, pos);
  pos = forma.find_first_not_of(" \t\r\n", pos);
  std::size_t despues = 0;
  const auto nombres = Parentesis(forma, pos, despues);
  if (vista.empty() || !nombres) return std::nullopt;
  pos = despues;
  if (!IgualesSinMayusculas(Palabra(forma, pos), "VALUES")) return std::nullopt;
  pos = forma.find_first_not_of(" \t\r\n", pos);
  const auto valores = Parentesis(forma, pos, despues);
  if (!valores || !SinBlancos(forma.substr(despues)).empty()) return std::nullopt;
  const auto columnas = Elementos(*nombres);
  auto expresiones = Elementos(*valores);
  if (!columnas || !expresiones) return std::nullopt;
  int parametro = 0;
  for (std::string& expresion : *expresiones) {
    std::string numerada;
    for (const char c : expresion) {
      numerada += c;
      if (c == '?') numerada += std::to_string(++parametro);
    }
    expresion = std::move(numerada);
  }
  return InsercionDirectaEnVista(vista, *columnas, *expresiones);
}

}  // namespace tolvane

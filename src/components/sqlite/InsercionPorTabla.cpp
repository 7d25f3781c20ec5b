/*
 * Recognises two narrow statement shapes by hand: "INSERT INTO v (columns) VALUES (expressions)"
 * and "UPDATE v SET c = value WHERE a = value AND ...". It splits them into columns and
 * expressions and passes them to InsercionDirectaEnVista or ModificacionDirectaEnVista. Each "?"
 * becomes a numbered ?1, ?2… in the order it appears. SQLite binds every occurrence of ?N to the
 * same value, which matters because the direct statement may use an expression more than once. Any
 * text outside these shapes gives nullopt.
 */
#include "components/sqlite/InsercionPorTabla.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "base/Texto.h"

namespace tolvane {
namespace {

std::string_view SinBlancos(std::string_view texto) {
  const std::size_t inicio = texto.find_first_not_of(" \t\r\n");
  // Text made only of blanks gives an empty view.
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
  // i runs one past the end, so the last item closes as if a comma followed it: "a, (b, c)" gives
  // "a" and "(b, c)".
  for (std::size_t i = 0; i <= lista.size(); ++i) {
    if (i < lista.size() && lista[i] == '(') ++profundidad;
    // A ")" without its "(" fails at once.
    if (i < lista.size() && lista[i] == ')' && --profundidad < 0) return std::nullopt;
    if (i < lista.size() && (lista[i] != ',' || profundidad > 0)) continue;
    const std::string_view elemento = SinBlancos(lista.substr(inicio, i - inicio));
    // "a,,b", a trailing comma or an empty list all fail here.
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
  // npos from a failed search of the caller also lands here as out of range.
  if (desde >= texto.size() || texto[desde] != '(') return std::nullopt;
  int profundidad = 0;
  for (std::size_t i = desde; i < texto.size(); ++i) {
    if (texto[i] == '(') ++profundidad;
    // Depth counting lets nested pairs pass: "(a, f(b))" yields "a, f(b)", and `despues` points
    // just past the final ")".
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
  // The result is empty when the next character is not a letter, digit or underscore, for example
  // "(". `desde` is then left at that character.
  return texto.substr(inicio, desde - inicio);
}

// The value at `desde` (blanks skipped first), and where it ends: "?", a text
// between apostrophes, or a number with or without a sign and decimals. Empty
// for anything else, and for a number that runs into a name.
std::string_view ValorSimple(std::string_view texto, std::size_t& desde) {
  // When only blanks remain, `desde` becomes the text's size.
  desde = std::min(texto.find_first_not_of(" \t\r\n", desde), texto.size());
  const std::size_t inicio = desde;
  const auto digitos = [&] {
    const std::size_t antes = desde;
    while (desde < texto.size() && std::isdigit(static_cast<unsigned char>(texto[desde]))) ++desde;
    return desde > antes;
  };
  if (desde < texto.size() && texto[desde] == '?') {
    ++desde;
  } else if (desde < texto.size() && texto[desde] == '\'') {
    for (++desde; desde < texto.size(); ++desde) {
      if (texto[desde] != '\'') continue;
      if (desde + 1 < texto.size() && texto[desde + 1] == '\'') {
        ++desde;
      } else {
        return texto.substr(inicio, ++desde - inicio);
      }
    }
    // A text whose closing apostrophe never comes.
    return {};
  } else {
    if (desde < texto.size() && (texto[desde] == '-' || texto[desde] == '+')) ++desde;
    if (!digitos()) return {};
    // "1.5" passes; "1." and ".5" do not.
    if (desde < texto.size() && texto[desde] == '.' && (++desde, !digitos())) return {};
  }
  // Refuses "12abc" and "'x'y", which would be a value running into a name.
  if (desde < texto.size() &&
      (std::isalnum(static_cast<unsigned char>(texto[desde])) || texto[desde] == '_')) {
    return {};
  }
  return texto.substr(inicio, desde - inicio);
}

// "= <value>" at `desde`: the value, each "?" numbered as the `parametro`-th
// of the statement; nullopt for anything else.
std::optional<std::string> Asignado(std::string_view texto, std::size_t& desde, int& parametro) {
  desde = texto.find_first_not_of(" \t\r\n", desde);
  if (desde == std::string_view::npos || texto[desde] != '=') return std::nullopt;
  const std::string_view valor = ValorSimple(texto, ++desde);
  if (valor.empty()) return std::nullopt;
  // With two parameters before it, "= ?" gives "?3".
  if (valor == "?") return "?" + std::to_string(++parametro);
  return std::string(valor);
}

}  // namespace

std::optional<SentenciaDirecta> InsercionPorTabla(std::string_view forma) {
  std::size_t pos = 0;
  if (!IgualesSinMayusculas(Palabra(forma, pos), "INSERT") ||
      !IgualesSinMayusculas(Palabra(forma, pos), "INTO")) {
    return std::nullopt;
  }
  const std::string_view vista = Palabra(forma, pos);
  // If nothing follows the name, pos becomes npos, and Parentesis rejects it.
  pos = forma.find_first_not_of(" \t\r\n", pos);
  std::size_t despues = 0;
  const auto nombres = Parentesis(forma, pos, despues);
  if (vista.empty() || !nombres) return std::nullopt;
  pos = despues;
  if (!IgualesSinMayusculas(Palabra(forma, pos), "VALUES")) return std::nullopt;
  pos = forma.find_first_not_of(" \t\r\n", pos);
  const auto valores = Parentesis(forma, pos, despues);
  // Nothing may follow the VALUES list's ")", so a second row or a trailing ";" fails.
  if (!valores || !SinBlancos(forma.substr(despues)).empty()) return std::nullopt;
  const auto columnas = Elementos(*nombres);
  auto expresiones = Elementos(*valores);
  if (!columnas || !expresiones) return std::nullopt;
  int parametro = 0;
  // The numbering runs across all expressions: "(?, 'x', ?)" gives "?1", "'x'", "?2".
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

std::optional<SentenciaDirecta> ModificacionPorTabla(std::string_view sql) {
  std::size_t pos = 0;
  if (!IgualesSinMayusculas(Palabra(sql, pos), "UPDATE")) return std::nullopt;
  const std::string_view vista = Palabra(sql, pos);
  if (!IgualesSinMayusculas(Palabra(sql, pos), "SET")) return std::nullopt;
  const std::string_view columna = Palabra(sql, pos);
  int parametro = 0;
  // The SET value takes the first number and the condition continues from there. For example,
  // "UPDATE V SET A = ? WHERE TC = ? AND ID = 'x'" gives "?1" and then the pairs (TC, "?2") and
  // (ID, "'x'"), which matches the order in which the caller binds its values.
  const std::optional<std::string> expresion = Asignado(sql, pos, parametro);
  if (!expresion || !IgualesSinMayusculas(Palabra(sql, pos), "WHERE")) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> condicion;
  for (;;) {
    const std::string_view comparada = Palabra(sql, pos);
    std::optional<std::string> valor = Asignado(sql, pos, parametro);
    if (comparada.empty() || !valor) return std::nullopt;
    condicion.emplace_back(comparada, std::move(*valor));
    const std::string_view siguiente = Palabra(sql, pos);
    // The condition ends where no further word follows. Anything other than AND there fails.
    if (siguiente.empty()) break;
    if (!IgualesSinMayusculas(siguiente, "AND")) return std::nullopt;
  }
  // Leftover text that is not a word, such as ";" or ")", makes the statement unrecognised.
  if (!SinBlancos(sql.substr(pos)).empty()) return std::nullopt;
  return ModificacionDirectaEnVista(vista, columna, *expresion, condicion);
}

}  // namespace tolvane

/*
 * Implements ASCII-only case folding and trimming on string views, plus truncation that respects
 * UTF-8; the case-insensitive search is built on the equality test.
 */
#include "components/Texto.h"

#include <cctype>

namespace tolvane {
namespace {

// The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values, which
// would be undefined.
char Minuscula(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

// Only spaces are trimmed, not tabs or line ends.
std::string Recortar(std::string_view texto) {
  while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
  while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
  return std::string(texto);
}

std::string Mayusculas(std::string_view texto) {
  std::string resultado(texto);
  for (char& c : resultado) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return resultado;
}

bool IgualesSinMayusculas(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Minuscula(a[i]) != Minuscula(b[i])) return false;
  }
  return true;
}

std::size_t BuscarSinMayusculas(std::string_view texto, std::string_view buscado,
                                std::size_t desde) {
  if (buscado.size() > texto.size()) return std::string_view::npos;
  for (std::size_t i = desde; i + buscado.size() <= texto.size(); ++i) {
    if (IgualesSinMayusculas(texto.substr(i, buscado.size()), buscado)) return i;
  }
  return std::string_view::npos;
}

std::string Abreviado(std::string_view texto, std::size_t bytes) {
  if (texto.size() <= bytes) return std::string(texto);
  std::size_t corte = bytes;
  while (corte > 0 && (static_cast<unsigned char>(texto[corte]) & 0xC0) == 0x80) --corte;
  return std::string(texto.substr(0, corte)) + "…";
}

}  // namespace tolvane

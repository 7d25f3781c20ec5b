#include "os/Codificacion.h"

#include <array>
#include <cstdint>

#include "os/Utf8.h"

namespace tolvane {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the code page equals
// Latin-1.
constexpr std::array<char32_t, 32> kAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ByteDe(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kAltos.size(); ++i) {
    if (kAltos[i] == cp) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

void AgregarCp1252(std::string& destino, std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    // Runs of ASCII, most of any text, go across whole.
    std::size_t fin = i;
    while (fin < utf8.size() && static_cast<unsigned char>(utf8[fin]) < 0x80) ++fin;
    destino.append(utf8, i, fin - i);
    i = fin;
    if (i == utf8.size()) break;
    // A character outside the code page, and what is no character, become "?".
    destino += ByteDe(LeerUtf8(utf8, i));
  }
}

std::string Utf8ACp1252(std::string_view utf8) {
  std::string resultado;
  resultado.reserve(utf8.size());
  AgregarCp1252(resultado, utf8);
  return resultado;
}

std::string Cp1252AUtf8(std::string_view cp1252) {
  std::string resultado;
  resultado.reserve(cp1252.size() + cp1252.size() / 8);
  for (std::size_t i = 0; i < cp1252.size(); ++i) {
    // Runs of ASCII go across whole, as in AgregarCp1252.
    std::size_t fin = i;
    while (fin < cp1252.size() && static_cast<unsigned char>(cp1252[fin]) < 0x80) ++fin;
    resultado.append(cp1252, i, fin - i);
    i = fin;
    if (i == cp1252.size()) break;
    const auto b = static_cast<unsigned char>(cp1252[i]);
    EscribirUtf8(resultado, b < 0xA0 ? kAltos[b - 0x80u] : b);
  }
  return resultado;
}

}  // namespace tolvane

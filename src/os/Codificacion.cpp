#include "os/Codificacion.h"

#include <array>
#include <cstdint>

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

void AgregarUtf8(std::string& destino, char32_t cp) {
  if (cp < 0x80) {
    destino += static_cast<char>(cp);
  } else if (cp < 0x800) {
    destino += static_cast<char>(0xC0 | (cp >> 6));
    destino += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    destino += static_cast<char>(0xE0 | (cp >> 12));
    destino += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    destino += static_cast<char>(0x80 | (cp & 0x3F));
  }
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
    const auto b = static_cast<unsigned char>(utf8[i]);
    std::size_t largo = 0;
    char32_t cp = 0;
    if ((b & 0xE0) == 0xC0) {
      largo = 2;
      cp = b & 0x1Fu;
    } else if ((b & 0xF0) == 0xE0) {
      largo = 3;
      cp = b & 0x0Fu;
    } else if ((b & 0xF8) == 0xF0) {
      largo = 4;
      cp = b & 0x07u;
    }
    bool valido = largo != 0 && i + largo <= utf8.size();
    for (std::size_t k = 1; valido && k < largo; ++k) {
      const auto c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) {
        valido = false;
      } else {
        cp = (cp << 6) | (c & 0x3Fu);
      }
    }
    // Overlong forms and surrogates are not characters.
    static constexpr char32_t kMinimo[] = {0, 0, 0x80, 0x800, 0x10000};
    if (valido && (cp < kMinimo[largo] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) {
      valido = false;
    }
    if (!valido) {
      destino += '?';
      ++i;
      continue;
    }
    destino += ByteDe(cp);
    i += largo;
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
    AgregarUtf8(resultado, b < 0xA0 ? kAltos[b - 0x80u] : b);
  }
  return resultado;
}

}  // namespace tolvane

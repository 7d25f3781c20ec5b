#include "base/Texto.h"

#include <cstdint>

namespace tolvane {
namespace {

// One character of UTF-8 text: its code point and its length in bytes. A
// byte that starts no valid two-byte sequence stands for itself, so that any
// text can be walked.
struct Caracter {
  char32_t punto;
  std::size_t largo;
};

Caracter Leer(std::string_view texto, std::size_t i) {
  const auto primero = static_cast<unsigned char>(texto[i]);
  if (primero >= 0xC2 && primero <= 0xDF && i + 1 < texto.size()) {
    const auto segundo = static_cast<unsigned char>(texto[i + 1]);
    if ((segundo & 0xC0) == 0x80) return {char32_t((primero & 0x1F) << 6 | (segundo & 0x3F)), 2};
  }
  return {primero, 1};
}

// The capital of every letter of Windows-1252 (all of them two bytes in
// UTF-8, as their small letters are, so a text keeps its length); other
// characters stay. ß and µ have no capital there.
char32_t Capital(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c < 0x80) return c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ, not ÷
  switch (c) {
    case 0xFF:  // ÿ
      return 0x178;
    case 0x153:  // œ
    case 0x161:  // š
    case 0x17E:  // ž
      return c - 1;
    default:
      return c;
  }
}

void Escribir(char32_t punto, std::string& destino) {
  if (punto < 0x80) {
    destino += static_cast<char>(punto);
  } else {
    destino += static_cast<char>(0xC0 | (punto >> 6));
    destino += static_cast<char>(0x80 | (punto & 0x3F));
  }
}

// Whether `a` and `b`, of the same length, hold the same letters in any case.
bool MismasLetras(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < a.size();) {
    if (static_cast<unsigned char>(a[i] | b[i]) < 0x80) {  // both ASCII: the usual case
      if (Capital(static_cast<unsigned char>(a[i])) != Capital(static_cast<unsigned char>(b[i]))) {
        return false;
      }
      ++i;
      continue;
    }
    const Caracter de = Leer(a, i);
    const Caracter otro = Leer(b, i);
    if (de.largo != otro.largo || Capital(de.punto) != Capital(otro.punto)) return false;
    if (de.largo == 1 && a[i] != b[i]) return false;
    i += de.largo;
  }
  return true;
}

}  // namespace

std::string Recortar(std::string_view texto) {
  while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
  while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
  return std::string(texto);
}

std::string Mayusculas(std::string_view texto) {
  std::string resultado;
  resultado.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size();) {
    const Caracter caracter = Leer(texto, i);
    if (caracter.largo == 1 && caracter.punto >= 0x80) {
      resultado += texto[i];  // not UTF-8: kept as it is
    } else {
      Escribir(Capital(caracter.punto), resultado);
    }
    i += caracter.largo;
  }
  return resultado;
}

std::string Cantidad(long long n, std::string_view singular, std::string_view plural) {
  return std::to_string(n) + " " + std::string(n == 1 ? singular : plural);
}

bool IgualesSinMayusculas(std::string_view a, std::string_view b) {
  return a.size() == b.size() && MismasLetras(a, b);
}

std::size_t BuscarSinMayusculas(std::string_view texto, std::string_view buscado,
                                std::size_t desde) {
  if (buscado.size() > texto.size()) return std::string_view::npos;
  // What is looked for mostly starts with an ASCII character, which only the
  // same character in either case can match: a glance rules out most places.
  const char primero = buscado.empty() ? '\0' : buscado[0];
  const bool ascii = static_cast<unsigned char>(primero) < 0x80 && !buscado.empty();
  const char mayuscula = static_cast<char>(Capital(static_cast<unsigned char>(primero)));
  const char minuscula =
      primero >= 'A' && primero <= 'Z' ? static_cast<char>(primero + 0x20) : primero;
  for (std::size_t i = desde; i + buscado.size() <= texto.size(); ++i) {
    if (ascii && texto[i] != mayuscula && texto[i] != minuscula) continue;
    // A match starts on a character, not inside one.
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80) continue;
    if (MismasLetras(texto.substr(i, buscado.size()), buscado)) return i;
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

#include "os/Utf8.h"

namespace tolvane {
namespace {

// The bytes a sequence may go on with after its first: always 0x80..0xBF,
// narrowed for the second byte so that overlong forms, surrogates and code
// points beyond U+10FFFF fail at the byte where they become so.
struct Segundo {
  unsigned char desde = 0x80;
  unsigned char hasta = 0xBF;
};

Segundo SegundoValido(unsigned char primero) {
  switch (primero) {
    case 0xE0:
      return {0xA0, 0xBF};
    case 0xED:
      return {0x80, 0x9F};
    case 0xF0:
      return {0x90, 0xBF};
    case 0xF4:
      return {0x80, 0x8F};
    default:
      return {};
  }
}

}  // namespace

char32_t LeerUtf8(std::string_view texto, std::size_t& i) {
  const auto primero = static_cast<unsigned char>(texto[i++]);
  if (primero < 0x80) return primero;
  int resto = 0;
  char32_t punto = 0;
  if (primero >= 0xC2 && primero <= 0xDF) {
    resto = 1;
    punto = primero & 0x1Fu;
  } else if (primero >= 0xE0 && primero <= 0xEF) {
    resto = 2;
    punto = primero & 0x0Fu;
  } else if (primero >= 0xF0 && primero <= 0xF4) {
    resto = 3;
    punto = primero & 0x07u;
  } else {
    return kCaracterReemplazo;
  }
  Segundo valido = SegundoValido(primero);
  for (int k = 0; k < resto; ++k) {
    if (i >= texto.size()) return kCaracterReemplazo;
    const auto byte = static_cast<unsigned char>(texto[i]);
    if (byte < valido.desde || byte > valido.hasta) return kCaracterReemplazo;
    punto = (punto << 6) | (byte & 0x3Fu);
    ++i;
    valido = {};
  }
  return punto;
}

void EscribirUtf8(std::string& destino, char32_t punto) {
  const auto agregar = [&](char32_t valor) { destino += static_cast<char>(valor); };
  if (punto < 0x80) {
    agregar(punto);
  } else if (punto < 0x800) {
    agregar(0xC0 | (punto >> 6));
    agregar(0x80 | (punto & 0x3F));
  } else if (punto < 0x10000) {
    agregar(0xE0 | (punto >> 12));
    agregar(0x80 | ((punto >> 6) & 0x3F));
    agregar(0x80 | (punto & 0x3F));
  } else {
    agregar(0xF0 | (punto >> 18));
    agregar(0x80 | ((punto >> 12) & 0x3F));
    agregar(0x80 | ((punto >> 6) & 0x3F));
    agregar(0x80 | (punto & 0x3F));
  }
}

}  // namespace tolvane

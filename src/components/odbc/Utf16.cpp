#include "components/odbc/Utf16.h"

namespace tolvane {
namespace {

constexpr char32_t kReemplazo = 0xFFFD;

// The code point that starts at `texto[i]`; `i` moves past it.
char32_t LeerUtf8(std::string_view texto, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(texto[k]); };
  const unsigned char primero = byte(i++);
  if (primero < 0x80) return primero;
  int largo = 0;
  char32_t punto = 0;
  char32_t minimo = 0;
  if ((primero & 0xE0) == 0xC0) {
    largo = 1;
    punto = primero & 0x1Fu;
    minimo = 0x80;
  } else if ((primero & 0xF0) == 0xE0) {
    largo = 2;
    punto = primero & 0x0Fu;
    minimo = 0x800;
  } else if ((primero & 0xF8) == 0xF0) {
    largo = 3;
    punto = primero & 0x07u;
    minimo = 0x10000;
  } else {
    return kReemplazo;
  }
  for (int k = 0; k < largo; ++k) {
    if (i >= texto.size() || (byte(i) & 0xC0) != 0x80) return kReemplazo;
    punto = (punto << 6) | (byte(i++) & 0x3Fu);
  }
  const bool sustituto = punto >= 0xD800 && punto <= 0xDFFF;
  return punto < minimo || punto > 0x10FFFF || sustituto ? kReemplazo : punto;
}

void EscribirUtf8(char32_t punto, std::string& salida) {
  const auto agregar = [&](char32_t valor) { salida += static_cast<char>(valor); };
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

}  // namespace

std::u16string AUtf16(std::string_view utf8) {
  std::u16string salida;
  salida.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t punto = LeerUtf8(utf8, i);
    if (punto < 0x10000) {
      salida += static_cast<char16_t>(punto);
    } else {
      const char32_t resto = punto - 0x10000;
      salida += static_cast<char16_t>(0xD800 + (resto >> 10));
      salida += static_cast<char16_t>(0xDC00 + (resto & 0x3FF));
    }
  }
  return salida;
}

std::string DesdeUtf16(std::u16string_view utf16) {
  std::string salida;
  salida.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t punto = utf16[i];
    if (punto >= 0xD800 && punto <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      punto = 0x10000 + ((punto - 0xD800) << 10) + (utf16[++i] - 0xDC00u);
    } else if (punto >= 0xD800 && punto <= 0xDFFF) {
      punto = kReemplazo;
    }
    EscribirUtf8(punto, salida);
  }
  return salida;
}

}  // namespace tolvane

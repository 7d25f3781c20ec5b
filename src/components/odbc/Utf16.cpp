/*
 * Converts between UTF-8 and UTF-16 code units, one code point at a time. LeerUtf8 and
 * EscribirUtf8 handle the UTF-8 side, while this code builds or splits the surrogate pairs for
 * code points above U+FFFF.
 */
#include "components/odbc/Utf16.h"

#include "os/Utf8.h"

namespace tolvane {

std::u16string AUtf16(std::string_view utf8) {
  std::u16string salida;
  salida.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t punto = LeerUtf8(utf8, i);
    if (punto < 0x10000) {
      salida += static_cast<char16_t>(punto);
    } else {
      // Example: U+1F600 gives resto 0xF600, a high unit of 0xD83D and a low unit of 0xDE00.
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
      punto = kCaracterReemplazo;
    }
    EscribirUtf8(salida, punto);
  }
  return salida;
}

}  // namespace tolvane

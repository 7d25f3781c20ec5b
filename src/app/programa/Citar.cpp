#include "app/programa/Citar.h"

#include <cstdio>

#include "os/Utf8.h"

namespace tolvane {
namespace {

bool EsDeControl(char32_t punto) {
  return punto < 0x20 || (punto >= 0x7F && punto <= 0x9F) || punto == 0x2028 || punto == 0x2029;
}

void Escapar(std::string& destino, std::string_view bytes) {
  for (const char byte : bytes) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(byte));
    destino += escape;
  }
}

}  // namespace

std::string Citado(std::string_view texto) {
  std::string citado = "«";
  for (std::size_t i = 0; i < texto.size();) {
    const std::size_t desde = i;
    const char32_t punto = LeerUtf8(texto, i);
    const std::string_view bytes = texto.substr(desde, i - desde);
    // A replacement character read from anything but its own three bytes
    // stood for bytes that are not UTF-8.
    if (EsDeControl(punto) || (punto == kCaracterReemplazo && bytes != "\xEF\xBF\xBD")) {
      Escapar(citado, bytes);
    } else {
      citado += bytes;
    }
  }
  return citado + "»";
}

}  // namespace tolvane

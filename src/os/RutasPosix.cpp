/*
 * Maps the suite's Windows-style paths onto this system's tree under Os().raiz. A drive letter
 * becomes a lower-case folder, and a leading backslash pair becomes a folder under "unc". Any
 * other path only has its backslashes turned into slashes. NombreDeRuta compares that result with
 * the path as given.
 */
#ifndef _WIN32

#include <cctype>
#include <string>

#include "os/Plataforma.h"
#include "os/Rutas.h"

namespace tolvane {
namespace {

bool EsSeparador(char c) {
  return c == '\\' || c == '/';
}

std::string ConBarrasNormales(std::string_view ruta) {
  std::string resultado(ruta);
  for (char& c : resultado) {
    if (c == '\\') c = '/';
  }
  return resultado;
}

}  // namespace

std::filesystem::path RutaLocal(std::string_view ruta) {
  // A letter and a colon, with or without a separator after them: "C:" gives <raíz>/c, while
  // "D:\A\b" and "D:A/b" both give <raíz>/d/A/b, since leading separators of the rest are dropped.
  if (ruta.size() >= 2 && ruta[1] == ':' && std::isalpha(static_cast<unsigned char>(ruta[0]))) {
    std::string resto = ConBarrasNormales(ruta.substr(2));
    while (!resto.empty() && resto.front() == '/') resto.erase(0, 1);
    const char unidad = static_cast<char>(std::tolower(static_cast<unsigned char>(ruta[0])));
    std::filesystem::path local = Os().raiz / std::string(1, unidad);
    return resto.empty() ? local : local / resto;
  }
  // Only a first backslash counts: "\\srv\x" and "\/srv" go under unc, while "//srv" falls through
  // unchanged.
  if (ruta.size() >= 2 && EsSeparador(ruta[0]) && EsSeparador(ruta[1]) && ruta[0] == '\\') {
    return Os().raiz / "unc" / ConBarrasNormales(ruta.substr(2));
  }
  return ConBarrasNormales(ruta);
}

std::string NombreDeRuta(std::string_view ruta) {
  const std::string local = RutaLocal(ruta).string();
  return local == ruta ? std::string(ruta) : std::string(ruta) + " (" + local + ")";
}

}  // namespace tolvane

#endif

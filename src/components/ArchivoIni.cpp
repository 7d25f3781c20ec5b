/*
 * Reads one value from an INI file by finding the file, turning its Windows-1252 bytes into UTF-8
 * and scanning it line by line. UbicarIni decides the path: a name with a slash or backslash is
 * used as given, and a bare name is looked up in the configured folder or the Windows folder
 * through BuscarEnCarpeta. LeerValorIni tracks whether the current line lies inside the wanted
 * section and returns the first matching key's value. It falls back to the default when the file
 * cannot be read or nothing matches.
 */
#include "components/ArchivoIni.h"

#include <filesystem>

#include "base/ErrorEjecucion.h"
#include "base/Utilidades.h"
#include "os/Archivos.h"
#include "os/Codificacion.h"
#include "os/Plataforma.h"
#include "os/Rutas.h"

namespace tolvane {
namespace {

// Trims tabs and both line-end characters as well as spaces, so the trailing '\r' of a CRLF file
// never reaches a section or key comparison.
std::string RecortarBlancos(std::string_view texto) {
  auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!texto.empty() && blanco(texto.front())) texto.remove_prefix(1);
  while (!texto.empty() && blanco(texto.back())) texto.remove_suffix(1);
  return std::string(texto);
}

// Finds `nombre` in `carpeta` without regard to letter case.
std::string BuscarEnCarpeta(const Plataforma& sistema, const std::string& carpeta,
                            std::string_view nombre) {
  // The exact name is tried first, so the folder is only scanned when the letter case differs.
  const std::string exacta = AgregarBarra(carpeta) + std::string(nombre);
  if (ExisteArchivo(sistema, exacta)) return exacta;
  // The error_code overload keeps a missing or unreadable folder from throwing; the loop then sees
  // no entries.
  std::error_code error;
  for (const auto& entrada :
       std::filesystem::directory_iterator(RutaLocal(sistema, carpeta), error)) {
    if (IgualesSinMayusculas(entrada.path().filename().string(), nombre)) {
      return entrada.path().string();
    }
  }
  // With no match the exact path is still returned, so the later read fails and LeerValorIni gives
  // its default.
  return exacta;
}

}  // namespace

std::string UbicarIni(const Plataforma& sistema, std::string_view archivo) {
  // Any path separator means the caller named a location, so it is used verbatim with no
  // case-insensitive search.
  if (archivo.find_first_of("\\/") != std::string_view::npos) return std::string(archivo);
  const auto carpeta = sistema.ambiente->Variable("TOLVANE_CARPETA_INI");
  return BuscarEnCarpeta(
      sistema, carpeta && !carpeta->empty() ? *carpeta : CarpetaDeWindows(sistema), archivo);
}

std::string LeerValorIni(const Plataforma& sistema, std::string_view archivo,
                         std::string_view seccion, std::string_view clave,
                         std::string_view defecto) {
  std::string contenido;
  try {
    contenido = Cp1252AUtf8(LeerArchivo(sistema, UbicarIni(sistema, archivo)));
  } catch (const ErrorEjecucion&) {
    return std::string(defecto);
  }
  // The arguments are trimmed like the file's lines, so " Datos " matches "[Datos]".
  const std::string seccionBuscada = RecortarBlancos(seccion);
  const std::string claveBuscada = RecortarBlancos(clave);
  bool enSeccion = false;
  std::size_t inicio = 0;
  while (inicio < contenido.size()) {
    std::size_t fin = contenido.find('\n', inicio);
    if (fin == std::string::npos) fin = contenido.size();
    const std::string linea =
        RecortarBlancos(std::string_view(contenido).substr(inicio, fin - inicio));
    // Advancing before any continue keeps the loop moving; after a last line with no newline,
    // inicio becomes size()+1 and the loop ends.
    inicio = fin + 1;
    if (linea.empty() || linea.front() == ';') continue;
    if (linea.front() == '[') {
      const std::size_t cierre = linea.find(']');
      // A header without ']' leaves enSeccion false until the next valid header. Example: "[ Datos
      // ]" gives substr(1, 7) = " Datos ", trimmed to "Datos".
      enSeccion =
          cierre != std::string::npos &&
          IgualesSinMayusculas(RecortarBlancos(std::string_view(linea).substr(1, cierre - 1)),
                               seccionBuscada);
      continue;
    }
    const std::size_t igual = linea.find('=');
    // Lines without '=' are skipped, and so are keys outside the wanted section.
    if (!enSeccion || igual == std::string::npos) continue;
    if (!IgualesSinMayusculas(RecortarBlancos(std::string_view(linea).substr(0, igual)),
                              claveBuscada)) {
      continue;
    }
    std::string valor = RecortarBlancos(std::string_view(linea).substr(igual + 1));
    // Only one matching pair of quotes is stripped: 'a' gives a, but "a' stays as it is; size >= 2
    // keeps a lone quote from counting as a pair.
    if (valor.size() >= 2 && ((valor.front() == '"' && valor.back() == '"') ||
                              (valor.front() == '\'' && valor.back() == '\''))) {
      valor = valor.substr(1, valor.size() - 2);
    }
    // The first matching key wins, so a repeat of the section or key further down is never read.
    return valor;
  }
  return std::string(defecto);
}

}  // namespace tolvane

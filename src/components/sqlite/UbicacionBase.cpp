/*
 * Maps a database name to the file of its embedded database. A name that looks like a path goes
 * through RutaLocal; any other name becomes name.db in the data folder, which is TOLVANE_DATOS
 * when that variable is set and not empty, else the platform default. The folder is scanned so
 * that an existing file whose name matches apart from letter case is reused. Nothing here creates
 * files or folders.
 */
#include "components/sqlite/UbicacionBase.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/ErrorEjecucion.h"
#include "base/Utilidades.h"
#include "os/Rutas.h"

namespace tolvane {
namespace {

// The size check keeps substr from starting before the text, so "x.DB" ends in ".db" but "db" does
// not.
bool TerminaEn(std::string_view texto, std::string_view final) {
  return texto.size() >= final.size() &&
         IgualesSinMayusculas(texto.substr(texto.size() - final.size()), final);
}

bool EsRuta(std::string_view nombre) {
  constexpr std::array<std::string_view, 3> kExtensiones{".db", ".sqlite", ".sqlite3"};
  return nombre.find_first_of("/\\") != std::string_view::npos ||
         std::any_of(kExtensiones.begin(), kExtensiones.end(),
                     [&](std::string_view extension) { return TerminaEn(nombre, extension); });
}

}  // namespace

std::filesystem::path CarpetaDeDatos(const Plataforma& sistema) {
  const auto variable = sistema.ambiente->Variable("TOLVANE_DATOS");
  return variable && !variable->empty() ? std::filesystem::path(*variable)
                                        : CarpetaDeDatosPorDefecto(sistema);
}

std::filesystem::path ArchivoDeBase(const Plataforma& sistema, std::string_view nombre) {
  const std::string limpio = Recortar(nombre);
  if (limpio.empty()) {
    throw ErrorEjecucion(nro_error::kFalloGeneral, "Falta el nombre de la base de datos");
  }
  if (EsRuta(limpio)) return RutaLocal(sistema, limpio);
  const std::filesystem::path carpeta = CarpetaDeDatos(sistema);
  const std::string archivo = limpio + ".db";
  std::error_code error;
  // With the error_code overload, a missing or unreadable folder yields no entries instead of
  // throwing, and the plain carpeta / archivo is returned below.
  for (const auto& entrada : std::filesystem::directory_iterator(carpeta, error)) {
    if (IgualesSinMayusculas(entrada.path().filename().string(), archivo)) return entrada.path();
  }
  return carpeta / archivo;
}

bool EsBaseEstadisticas(const std::filesystem::path& archivo) {
  return IgualesSinMayusculas(archivo.stem().string(), kBaseEstadisticas);
}

}  // namespace tolvane

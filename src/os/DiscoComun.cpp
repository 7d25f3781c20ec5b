/*
 * Turns system failures into the suite's ErrorEjecucion, each helper throwing rather than
 * returning, and holds the platform-neutral parts of the file layer: the test hook run before a
 * disk change and the choice of scratch folder. ErrorDeSistema is the common path, and AntesDe
 * sends an injected failure code through it so that it reads like a real one.
 */
#include "os/DiscoComun.h"

#include <cerrno>
#include <cstdint>
#include <optional>

#include "base/ErrorEjecucion.h"
#include "os/Rutas.h"
#include "os/TextoDeErrno.h"

namespace tolvane {

void ErrorDeSistema(const Plataforma& sistema, int codigo, const std::string& ruta) {
  std::int32_t numero = nro_error::kErrorEntradaSalida;
  std::string descripcion;
  // Maps errno to a suite number and a Spanish description; a code not listed, such as EIO, keeps
  // kErrorEntradaSalida and the generic I/O text, while ELOOP counts as permission denied.
  switch (codigo) {
    case ENOENT:
      numero = nro_error::kRutaNoEncontrada;
      descripcion = "No se encontró la ruta de acceso";
      break;
    case EACCES:
    case EPERM:
    case EROFS:
    case ELOOP:
      numero = nro_error::kPermisoDenegado;
      descripcion = "Permiso denegado";
      break;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      numero = nro_error::kDiscoLleno;
      descripcion = "Disco lleno";
      break;
    default:
      descripcion = "Error de E/S en el dispositivo";
      break;
  }
  throw ErrorEjecucion(
      numero, descripcion + ": " + NombreDeRuta(sistema, ruta) + ": " + TextoDeErrno(codigo));
}

void NoEsComun(const std::string& ruta) {
  throw ErrorEjecucion(nro_error::kPermisoDenegado,
                       "Permiso denegado: " + ruta +
                           " no es un archivo común (es un enlace, una tubería o un dispositivo); "
                           "no se lee ni se escribe a través de él");
}

void ArchivoDemasiadoGrande(const std::string& ruta, std::uint64_t maximo) {
  throw ErrorEjecucion(
      nro_error::kErrorEntradaSalida,
      "El archivo " + ruta + " tiene más de los " + std::to_string(maximo) + " bytes permitidos");
}

void AntesDe(const Plataforma& sistema, CambioEnDisco cambio, const std::filesystem::path& ruta) {
  // With no hook installed the change goes ahead unchecked.
  if (!sistema.fallosDeDisco) return;
  if (const int codigo = sistema.fallosDeDisco->Antes(cambio, ruta); codigo != 0) {
    // The path's UTF-8 form is copied byte for byte into a std::string for the message.
    const std::u8string nombre = ruta.u8string();
    ErrorDeSistema(sistema, codigo, std::string(nombre.begin(), nombre.end()));
  }
}

std::string CarpetaDeTemporales(const Plataforma& sistema) {
  const std::optional<std::string> tmpdir = sistema.ambiente->Variable("TMPDIR");
  // An empty TMPDIR counts as unset, so it falls back to the system folder.
  return tmpdir && !tmpdir->empty() ? *tmpdir : CarpetaTemporalDelSistema();
}

}  // namespace tolvane

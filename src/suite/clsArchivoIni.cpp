/*
 * Runs INI reads and file lookups on the default session's platform through the components' free
 * functions. The shared instance is a function-local static, built on the first call to
 * ArchivoIni.
 */
#include "suite/clsArchivoIni.h"

#include "components/ArchivoIni.h"
#include "suite/SesionPorDefecto.h"

namespace tolvane {

std::string clsArchivoIni::LeerValor(std::string_view archivo, std::string_view seccion,
                                     std::string_view clave, std::string_view defecto) const {
  return LeerValorIni(SesionPorDefecto().Sistema(), archivo, seccion, clave, defecto);
}

std::string clsArchivoIni::Ubicar(std::string_view archivo) const {
  return UbicarIni(SesionPorDefecto().Sistema(), archivo);
}

clsArchivoIni& ArchivoIni() {
  static clsArchivoIni archivoIni;
  return archivoIni;
}

}  // namespace tolvane

/*
 * Each method looks up the default session and hands it, with the account structure from
 * ast::Estructura() where the level is needed, to the report helpers. The class holds no state of
 * its own.
 */
#include "suite/InformeDeLaSuite.h"

#include "reports/MarcoPagina.h"
#include "reports/NivelCuenta.h"
#include "suite/SesionPorDefecto.h"
#include "suite/ast.h"

namespace tolvane {

std::string InformeDeLaSuite::ObtenerColorNivel(const std::string& Cuenta) {
  return ColorNivel(SesionPorDefecto(), ast::Estructura(), Cuenta);
}

std::int16_t InformeDeLaSuite::ObtenerProximaCuenta(const std::string& Cuenta) {
  return LargoNivelSiguiente(SesionPorDefecto(), ast::Estructura(), Cuenta);
}

std::int16_t InformeDeLaSuite::ObtenerAnteriorCuenta(const std::string& Cuenta) {
  return LargoNivelAnterior(SesionPorDefecto(), ast::Estructura(), Cuenta);
}

std::string InformeDeLaSuite::getCabeceraHTML(const std::string& Titulo, bool blnWithFrames) {
  return CabeceraHtml(SesionPorDefecto().Sistema(), Titulo, blnWithFrames);
}

}  // namespace tolvane

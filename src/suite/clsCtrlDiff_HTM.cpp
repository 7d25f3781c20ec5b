#include "suite/clsCtrlDiff_HTM.h"

#include "reports/InformeDiferencias.h"
#include "reports/MarcoPagina.h"
#include "reports/NivelCuenta.h"
#include "suite/SesionPorDefecto.h"
#include "suite/ast.h"

namespace tolvane {

void clsCtrlDiff_HTM::writeStyleCSS(const std::string& strDirectorio) {
  EscribirHojaEstilo(strDirectorio, HojaEstilo::kSinFilaAnulada);
}

void clsCtrlDiff_HTM::writeHTML(const Valor& strNombreArchivo, const Valor& Titulo,
                                const Valor& /*Subtitulo*/, const std::string& Fecha_Desde,
                                const std::string& Fecha_Hasta, const std::string& Cuenta_Desde,
                                const std::string& Cuenta_Hasta, const std::string& NombreLike,
                                const std::string& Tc_Origen, const std::string& Suc_Origen,
                                const std::string& Numero_Origen, const std::string& Letra_Origen,
                                const std::vector<std::string>& Estados) {
  const FiltrosDiferencias filtros{Fecha_Desde,  Fecha_Hasta, Cuenta_Desde, Cuenta_Hasta,
                                   NombreLike,   Tc_Origen,   Suc_Origen,   Numero_Origen,
                                   Letra_Origen, Estados};
  EscribirInformeDiferencias(SesionPorDefecto(), strNombreArchivo, Titulo, filtros);
}

std::string clsCtrlDiff_HTM::ObtenerColorNivel(const std::string& Cuenta) {
  return ColorNivel(SesionPorDefecto(), ast::Estructura(), Cuenta);
}

std::int16_t clsCtrlDiff_HTM::ObtenerProximaCuenta(const std::string& Cuenta) {
  return LargoNivelSiguiente(SesionPorDefecto(), ast::Estructura(), Cuenta);
}

std::int16_t clsCtrlDiff_HTM::ObtenerAnteriorCuenta(const std::string& Cuenta) {
  return LargoNivelAnterior(SesionPorDefecto(), ast::Estructura(), Cuenta);
}

std::string clsCtrlDiff_HTM::getCabeceraHTML(const std::string& Titulo, bool blnWithFrames) {
  return CabeceraHtml(SesionPorDefecto().Sistema(), Titulo, blnWithFrames);
}

}  // namespace tolvane

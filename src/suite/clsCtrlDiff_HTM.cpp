/*
 * Adapts the suite's differences control report calls to the report routines, passing the default
 * session. The style sheet uses the variant without the cancelled-row class. The page call packs
 * the filter texts and the state list into FiltrosDiferencias and passes them to
 * EscribirInformeDiferencias with the file name and title, dropping only Subtitulo.
 */
#include "suite/clsCtrlDiff_HTM.h"

#include "reports/InformeDiferencias.h"
#include "reports/MarcoPagina.h"
#include "suite/SesionPorDefecto.h"

namespace tolvane {

void clsCtrlDiff_HTM::writeStyleCSS(const std::string& strDirectorio) {
  EscribirHojaEstilo(SesionPorDefecto().Sistema(), strDirectorio, HojaEstilo::kSinFilaAnulada);
}

void clsCtrlDiff_HTM::writeHTML(const Valor& strNombreArchivo, const Valor& Titulo,
                                const Valor& /*Subtitulo*/, const std::string& Fecha_Desde,
                                const std::string& Fecha_Hasta, const std::string& Cuenta_Desde,
                                const std::string& Cuenta_Hasta, const std::string& NombreLike,
                                const std::string& Tc_Origen, const std::string& Suc_Origen,
                                const std::string& Numero_Origen, const std::string& Letra_Origen,
                                const std::vector<std::string>& Estados) {
  // Unlike the voucher report, Estados is part of the filters here, placed last after
  // Letra_Origen.
  const FiltrosDiferencias filtros{Fecha_Desde,  Fecha_Hasta, Cuenta_Desde, Cuenta_Hasta,
                                   NombreLike,   Tc_Origen,   Suc_Origen,   Numero_Origen,
                                   Letra_Origen, Estados};
  EscribirInformeDiferencias(SesionPorDefecto(), strNombreArchivo, Titulo, filtros);
}

}  // namespace tolvane

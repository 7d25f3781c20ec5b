/*
 * Adapts the suite's sales voucher report calls to the report routines, passing the default
 * session. The style sheet is written in the variant that includes the cancelled-row class. The
 * page call packs the filter texts into FiltrosComprobantes and hands them to
 * EscribirInformeVentas with the file name, title and detail flag. Subtitulo and Estados are
 * dropped.
 */
#include "suite/clsConsCptesVtas.h"

#include "reports/InformeVentas.h"
#include "reports/MarcoPagina.h"
#include "suite/SesionPorDefecto.h"

namespace tolvane {

void clsConsCptesVtas::writeStyleCSS(const std::string& strDirectorio) {
  EscribirHojaEstilo(SesionPorDefecto().Sistema(), strDirectorio, HojaEstilo::kConFilaAnulada);
}

void clsConsCptesVtas::writeHTML(const Valor& strNombreArchivo, const Valor& Titulo,
                                 const Valor& /*Subtitulo*/, const std::string& Fecha_Desde,
                                 const std::string& Fecha_Hasta, const std::string& Cuenta_Desde,
                                 const std::string& Cuenta_Hasta, const std::string& NombreLike,
                                 const std::string& Tc_Origen, const std::string& Suc_Origen,
                                 const std::string& Numero_Origen, const std::string& Letra_Origen,
                                 const std::vector<std::string>& /*Estados*/,
                                 const std::string& Usuario, bool ConDetalle,
                                 const std::string& Vendedor) {
  // Aggregate initialization goes by position: the texts must follow the order of
  // FiltrosComprobantes' members, Usuario and Vendedor last.
  const FiltrosComprobantes filtros{Fecha_Desde,  Fecha_Hasta, Cuenta_Desde, Cuenta_Hasta,
                                    NombreLike,   Tc_Origen,   Suc_Origen,   Numero_Origen,
                                    Letra_Origen, Usuario,     Vendedor};
  EscribirInformeVentas(SesionPorDefecto(), strNombreArchivo, Titulo, filtros, ConDetalle);
}

}  // namespace tolvane

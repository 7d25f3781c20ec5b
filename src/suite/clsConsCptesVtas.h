#pragma once

#include <string>
#include <vector>

#include "base/Valor.h"
#include "suite/InformeDeLaSuite.h"

namespace tolvane {

// Writes the sales voucher report: an HTML page listing the vouchers of
// V_MV_CPTE (credit notes negated, cancelled vouchers in grey rows, payment
// vouchers never), optionally with each voucher's lines, on the default
// session (EscribirInformeVentas is the report itself). The class holds no
// state; every call stands alone. The account levels and the page head are
// InformeDeLaSuite's.
//
//   clsConsCptesVtas informe;
//   informe.writeStyleCSS("C:\\INFORMES");
//   informe.writeHTML(Valor("C:\\INFORMES\\ventas.htm"), Valor("Ventas de marzo"), Valor(),
//                     "2024-03-01", "2024-03-31", "", "", "", "", "", "", "", "", {});
class clsConsCptesVtas : public InformeDeLaSuite {
 public:
  // Writes "Style_CtrlDIFF.css" (with the grey class of cancelled rows)
  // into `strDirectorio`, which must exist. Raises the file system's errors.
  void writeStyleCSS(const std::string& strDirectorio);

  // Writes the page to `strNombreArchivo`. `Titulo` is the banner text;
  // `Subtitulo` and `Estados` are accepted and not used. Every empty filter
  // text applies no condition; see FiltrosComprobantes for their meaning.
  // Failures are reported to the operator (routine "Generar") and never
  // raised: Retry runs the failed step again, Ignore goes on, anything else
  // returns with what was written so far.
  void writeHTML(const Valor& strNombreArchivo, const Valor& Titulo, const Valor& Subtitulo,
                 const std::string& Fecha_Desde, const std::string& Fecha_Hasta,
                 const std::string& Cuenta_Desde, const std::string& Cuenta_Hasta,
                 const std::string& NombreLike, const std::string& Tc_Origen,
                 const std::string& Suc_Origen, const std::string& Numero_Origen,
                 const std::string& Letra_Origen, const std::vector<std::string>& Estados,
                 const std::string& Usuario = "", bool ConDetalle = false,
                 const std::string& Vendedor = "");
};

}  // namespace tolvane

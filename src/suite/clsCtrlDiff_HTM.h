#pragma once

#include <string>
#include <vector>

#include "base/Valor.h"
#include "suite/InformeDeLaSuite.h"

namespace tolvane {

// Writes the differences control report: an HTML page listing the "NCPE"
// accounting entries of mv_Asientos that are not reconciled yet, newest
// first, each with links to change its state and to modify it, on the
// default session (EscribirInformeDiferencias is the report itself). The
// class holds no state; every call stands alone. The account levels and
// the page head are InformeDeLaSuite's.
//
//   clsCtrlDiff_HTM informe;
//   informe.writeStyleCSS("C:\\INFORMES");
//   informe.writeHTML(Valor("C:\\INFORMES\\diferencias.htm"), Valor("Diferencias"), Valor(),
//                     "", "", "1101", "", "", "", "", "", "", {"0", "2"});
class clsCtrlDiff_HTM : public InformeDeLaSuite {
 public:
  // Writes "Style_CtrlDIFF.css" (without the grey class of the voucher
  // report) into `strDirectorio`, which must exist. Raises the file
  // system's errors.
  void writeStyleCSS(const std::string& strDirectorio);

  // Writes the page to `strNombreArchivo`. `Titulo` is the banner text;
  // `Subtitulo` is accepted and not used. Every empty filter text applies
  // no condition; see FiltrosDiferencias for their meaning. Failures are
  // handled as in clsConsCptesVtas::writeHTML.
  void writeHTML(const Valor& strNombreArchivo, const Valor& Titulo, const Valor& Subtitulo,
                 const std::string& Fecha_Desde, const std::string& Fecha_Hasta,
                 const std::string& Cuenta_Desde, const std::string& Cuenta_Hasta,
                 const std::string& NombreLike, const std::string& Tc_Origen,
                 const std::string& Suc_Origen, const std::string& Numero_Origen,
                 const std::string& Letra_Origen, const std::vector<std::string>& Estados);
};

}  // namespace tolvane

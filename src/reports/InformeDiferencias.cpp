/*
 * Writes the differences report by filling a ContenidoPagina and handing it to EscribirPagina. The
 * ContenidoPagina holds the page head as a callback, fixed column titles, the SQL built from the
 * filters, the per-row callback FilaAsiento and the closing text. FilaAsiento emits one cell per
 * title, in the titles' order. Its link targets carry the entry's keys, escaped with TextoEnlace.
 */
#include "reports/InformeDiferencias.h"

#include <string_view>

#include "reports/ConsultaDiferencias.h"
#include "reports/MarcoPagina.h"
#include "reports/PaginaInforme.h"

namespace tolvane {
namespace {

// Eleven titles, one for each fila.Celda call in FilaAsiento and in the same order; the last two
// head the "Cambiar Estado" and "Modificar" links.
constexpr std::string_view kTitulos[] = {
    "<TD CLASS=TableCaption> Fecha </TD>",
    "<TD CLASS=TableCaption> Tc Orig </TD>",
    "<TD CLASS=TableCaption> Numero Orig </TD>",
    "<TD CLASS=TableCaption> Cuenta </TD>",
    "<TD CLASS=TableCaption> Nombre </TD>",
    "<TD CLASS=TableCaption align=right> Importe </TD>",
    "<TD CLASS=TableCaption> Cpte </TD>",
    "<TD CLASS=TableCaption> Numero </TD>",
    "<TD CLASS=TableCaption> Estado </TD>",
    "<TD CLASS=TableCaption>  </TD>",
    "<TD CLASS=TableCaption>  </TD>",
};

constexpr std::string_view kCierre = "</body></html>";
constexpr std::string_view kCelda = "<TD CLASS=TableRow>";

// The key of an entry that the "Cambiar Estado" and "Modificar" links hand
// to whatever shows the page.
std::string ClaveAsiento(FilaInforme& fila) {
  // Each key part is escaped with TextoEnlace, so blanks and "=" in a value stay inside the
  // unquoted HREF target.
  const auto v = [&](std::string_view columna) {
    return TextoEnlace(fila.regional(), fila.rs().Dato(columna));
  };
  // The fields are joined by fixed markers, such as "_TC_" and "_NUMERO_", in the order estado,
  // TC, Sucursal, Numero, Letra, Tc_Origen, Cpte_Origen, CabCuenta, CabNombre. The key is rebuilt
  // for each link, so it is built twice per row.
  return v("estado") + "_TC_" + v("TC") + "_SUCURSAL_" + v("Sucursal") + "_NUMERO_" + v("Numero") +
         "_LETRA_" + v("Letra") + "_TIPOORIGEN_" + v("Tc_Origen") + "_CPTE-ORIGEN_" +
         v("Cpte_Origen") + "_Cabcuenta_" + v("CabCuenta") + "_CabNombre_" + v("CabNombre");
}

void FilaAsiento(FilaInforme& fila) {
  Recordset& rs = fila.rs();
  // Shown values go through TextoCelda, while link targets go through TextoEnlace; the two are not
  // interchangeable.
  const auto texto = [&](std::string_view columna) {
    return TextoCelda(fila.regional(), rs.Dato(columna));
  };
  const auto enlace = [&](std::string_view columna) {
    return TextoEnlace(fila.regional(), rs.Dato(columna));
  };
  const auto celda = [&](std::string_view columna) {
    fila.Celda([&] { return std::string(kCelda) + texto(columna) + "</TD>"; });
  };

  celda("Fecha");
  celda("Tc_Origen");
  // The link's target names the origin voucher and account, and its shown text is Cpte_Origen.
  fila.Celda([&] {
    return std::string(kCelda) + "<A HREF=_TCorigen_" + enlace("Tc_Origen") + "_CpteOrigen_" +
           enlace("Cpte_Origen") + "_Cuenta_" + enlace("CabCuenta") + ">" + texto("Cpte_Origen") +
           "</TD>";
  });
  celda("CabCuenta");
  celda("CabNombre");
  fila.Celda([&] { return "<TD CLASS=TableRow align=right> " + texto("Importe") + "</TD>"; });
  celda("TC");
  // The entry's own number link shows as "Sucursal-Numero Letra".
  fila.Celda([&] {
    return std::string(kCelda) + "<A HREF=_VER_ASIENTOTC_" + enlace("TC") + "_SUCURSAL_" +
           enlace("Sucursal") + "_NUMERO_" + enlace("Numero") + "_LETRA_" + enlace("Letra") +
           "_Cuenta_" + enlace("CabCuenta") + ">" + texto("Sucursal") + "-" + texto("Numero") +
           " " + texto("Letra") + "</TD>";
  });
  fila.Celda([&] { return "<TD CLASS=TableRow> " + texto("estado") + "</TD>"; });
  fila.Celda([&] {
    return std::string(kCelda) + "<A HREF=_CambioEstado_" + ClaveAsiento(fila) +
           "><font color=white><U><B>Cambiar Estado</B></U></font></TD>";
  });
  fila.Celda([&] {
    return std::string(kCelda) + "<A HREF=_Modificar_" + ClaveAsiento(fila) +
           "><font color=white><U><B>Modificar</B></U></font></TD>";
  });
}

}  // namespace

void EscribirInformeDiferencias(Sesion& sesion, const Valor& archivo, const Valor& titulo,
                                const FiltrosDiferencias& filtros) {
  ContenidoPagina contenido;
  // The head is given as a callback that captures the session by reference; EscribirPagina
  // receives it while the session is still in scope.
  contenido.cabecera = [&sesion] { return CabeceraHtml(sesion.Sistema(), "CtrlDiff", false); };
  contenido.titulosColumnas.assign(std::begin(kTitulos), std::end(kTitulos));
  // The filters are first turned into conditions, then into the report's query.
  contenido.sql = ConsultaDiferencias(FiltroDiferencias(filtros));
  contenido.fila = FilaAsiento;
  contenido.cierre = kCierre;
  EscribirPagina(sesion, archivo, titulo, contenido);
}

}  // namespace tolvane

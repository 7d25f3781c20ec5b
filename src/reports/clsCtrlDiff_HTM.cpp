/*
 * Builds the page of accounting entries to check. writeHTML sets the eleven captions, the SQL
 * built from the filters (including the selected states) and FilaAsiento as the row builder, then
 * EscribirPagina writes one table row per record. Each cell is a separate FilaInforme step, so a
 * failing column drops only its own cell. Several cells carry HREF targets made of column values
 * joined by fixed markers, which whatever shows the page reads back.
 */
#include "reports/clsCtrlDiff_HTM.h"

#include <string_view>

#include "reports/ConsultaDiferencias.h"
#include "reports/MarcoPagina.h"
#include "reports/NivelCuenta.h"
#include "reports/PaginaInforme.h"

namespace tolvane {
namespace {

// Eleven captions for FilaAsiento's eleven cells; the last two are blank and head the two action
// links.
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
// The shared opening for most cells; the Importe and estado cells use their own opening, followed
// by a blank.
constexpr std::string_view kCelda = "<TD CLASS=TableRow>";

// The key of an entry that the "Cambiar Estado" and "Modificar" links hand
// to whatever shows the page.
std::string ClaveAsiento(Recordset& rs) {
  // Values go through TextoEnlace so they fit an unquoted link target; a Null column gives an
  // empty piece between its markers, and the markers stay in place.
  const auto v = [&](std::string_view columna) { return TextoEnlace(rs.Dato(columna)); };
  // The key's order is state, TC, branch, number, letter, origin type, origin voucher, account and
  // name; the reader of the link depends on these markers.
  return v("estado") + "_TC_" + v("TC") + "_SUCURSAL_" + v("Sucursal") + "_NUMERO_" + v("Numero") +
         "_LETRA_" + v("Letra") + "_TIPOORIGEN_" + v("Tc_Origen") + "_CPTE-ORIGEN_" +
         v("Cpte_Origen") + "_Cabcuenta_" + v("CabCuenta") + "_CabNombre_" + v("CabNombre");
}

void FilaAsiento(FilaInforme& fila) {
  Recordset& rs = fila.rs();
  const auto texto = [&](std::string_view columna) { return TextoCelda(rs.Dato(columna)); };
  const auto enlace = [&](std::string_view columna) { return TextoEnlace(rs.Dato(columna)); };
  const auto celda = [&](std::string_view columna) {
    fila.Celda([&] { return std::string(kCelda) + texto(columna) + "</TD>"; });
  };

  celda("Fecha");
  celda("Tc_Origen");
  // The origin link carries the origin type, the origin voucher and the account; the cell shows
  // the origin voucher number.
  fila.Celda([&] {
    return std::string(kCelda) + "<A HREF=_TCorigen_" + enlace("Tc_Origen") + "_CpteOrigen_" +
           enlace("Cpte_Origen") + "_Cuenta_" + enlace("CabCuenta") + ">" + texto("Cpte_Origen") +
           "</TD>";
  });
  celda("CabCuenta");
  celda("CabNombre");
  // The amount is right-aligned, matching its caption.
  fila.Celda([&] { return "<TD CLASS=TableRow align=right> " + texto("Importe") + "</TD>"; });
  celda("TC");
  // The entry link carries TC, branch, number, letter and account; the cell shows them as
  // branch-number letter.
  fila.Celda([&] {
    return std::string(kCelda) + "<A HREF=_VER_ASIENTOTC_" + enlace("TC") + "_SUCURSAL_" +
           enlace("Sucursal") + "_NUMERO_" + enlace("Numero") + "_LETRA_" + enlace("Letra") +
           "_Cuenta_" + enlace("CabCuenta") + ">" + texto("Sucursal") + "-" + texto("Numero") +
           " " + texto("Letra") + "</TD>";
  });
  fila.Celda([&] { return "<TD CLASS=TableRow> " + texto("estado") + "</TD>"; });
  // Both action links use ClaveAsiento, which is rebuilt in each step; they differ only in the
  // prefix before the key.
  fila.Celda([&] {
    return std::string(kCelda) + "<A HREF=_CambioEstado_" + ClaveAsiento(rs) +
           "><font color=white><U><B>Cambiar Estado</B></U></font></TD>";
  });
  fila.Celda([&] {
    return std::string(kCelda) + "<A HREF=_Modificar_" + ClaveAsiento(rs) +
           "><font color=white><U><B>Modificar</B></U></font></TD>";
  });
}

}  // namespace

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
  ContenidoPagina contenido;
  contenido.cabecera = [this] { return getCabeceraHTML("CtrlDiff", false); };
  contenido.titulosColumnas.assign(std::begin(kTitulos), std::end(kTitulos));
  const FiltrosDiferencias filtros{Fecha_Desde,  Fecha_Hasta, Cuenta_Desde, Cuenta_Hasta,
                                   NombreLike,   Tc_Origen,   Suc_Origen,   Numero_Origen,
                                   Letra_Origen, Estados};
  // The selected states filter the query together with the date, account, name and origin fields.
  contenido.sql = ConsultaDiferencias(FiltroDiferencias(filtros));
  // procesarEventos keeps its default of false, so rows are written without processing window
  // messages.
  contenido.fila = FilaAsiento;
  contenido.cierre = kCierre;
  EscribirPagina(strNombreArchivo, Titulo, contenido);
}

// This and the next three methods forward unchanged to the shared helpers.
std::string clsCtrlDiff_HTM::ObtenerColorNivel(const std::string& Cuenta) {
  return ColorNivel(Cuenta);
}

std::int16_t clsCtrlDiff_HTM::ObtenerProximaCuenta(const std::string& Cuenta) {
  return LargoNivelSiguiente(Cuenta);
}

std::int16_t clsCtrlDiff_HTM::ObtenerAnteriorCuenta(const std::string& Cuenta) {
  return LargoNivelAnterior(Cuenta);
}

std::string clsCtrlDiff_HTM::getCabeceraHTML(const std::string& Titulo, bool blnWithFrames) {
  return CabeceraHtml(Titulo, blnWithFrames);
}

}  // namespace tolvane

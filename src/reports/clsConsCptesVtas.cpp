/*
 * Builds the sales-voucher query page. writeHTML fills a ContenidoPagina with the captions, the
 * SQL built from the filters and a row builder, and EscribirPagina writes one table row per
 * record. FilaComprobante renders each record as cells, each in its own FilaInforme step, so a
 * failing cell drops only itself. With ConDetalle, seven line columns follow the voucher columns
 * in the captions and in each row whose cancellation flag is 0. The remaining methods forward to
 * shared helpers for the style sheet, the page head and the account levels.
 */
#include "reports/clsConsCptesVtas.h"

#include <string_view>

#include "components/clsConexion.h"
#include "components/clsUtiles.h"
#include "reports/ConsultaComprobantes.h"
#include "reports/MarcoPagina.h"
#include "reports/NivelCuenta.h"
#include "reports/PaginaInforme.h"

namespace tolvane {
namespace {

// One caption per voucher cell; a cancelled row omits the last one (Moneda), so such a row is one
// cell short.
constexpr std::string_view kTitulosVoucher[] = {
    "<TD CLASS=TableCaption> Fecha </TD>",   "<TD CLASS=TableCaption> Tc</TD>",
    "<TD CLASS=TableCaption> Numero</TD>",   "<TD CLASS=TableCaption> Cuenta </TD>",
    "<TD CLASS=TableCaption> Nombre </TD>",  "<TD CLASS=TableCaption align=right> Importe </TD>",
    "<TD CLASS=TableCaption> Vendedor</TD>", "<TD CLASS=TableCaption> Usuario </TD>",
    "<TD CLASS=TableCaption> Anul </TD>",    "<TD CLASS=TableCaption> Moneda </TD>",
};

// Appended only with ConDetalle, in the order of kColumnasLinea.
constexpr std::string_view kTitulosLinea[] = {
    "<TD CLASS=TableCaption> Articulo </TD>", "<TD CLASS=TableCaption> Descripcion </TD>",
    "<TD CLASS=TableCaption> Unidad </TD>",   "<TD CLASS=TableCaption> Cantidad </TD>",
    "<TD CLASS=TableCaption> Importe </TD>",  "<TD CLASS=TableCaption> Total </TD>",
    "<TD CLASS=TableCaption> Alic.Iva </TD>",
};

// "Importe" is the first column of that name: the voucher's signed amount,
// not the line's.
constexpr std::string_view kColumnasLinea[] = {"IdArticulo", "Descripcion", "IdUnidad", "Cantidad",
                                               "Importe",    "Total",       "AlicIVA"};

// Ends the page; the note refers to the rows drawn with TableRow2 for cancelled vouchers.
constexpr std::string_view kCierre = "<BR>Se resaltan los comprobantes anulado<BR></body></html>";

std::string TextoColumna(Recordset& rs, std::string_view columna) {
  return TextoCelda(rs.Dato(columna));
}

// The description of the voucher's currency, one lookup per row.
std::string NombreMoneda(Recordset& rs) {
  // Runs once for each row that is not cancelled: the currency code is looked up in TA_MONEDAS by
  // Codigo to get its Descripcion.
  const std::string codigo = Utiles().NoNulo(rs.Dato("Moneda")).ATexto();
  return TextoCelda(
      Cnn().ObtenerDato("TA_MONEDAS", codigo, "Descripcion", "Codigo", 8, "", true, 0));
}

void FilaComprobante(FilaInforme& fila, bool conDetalle) {
  Recordset& rs = fila.rs();
  // A cancelled voucher (flag 1) shows in grey, without currency or lines.
  double anulada = 0;
  std::string textoAnulada;
  // The flag is read inside a step that adds no text, so if that step fails and is skipped,
  // anulada stays 0, textoAnulada stays empty and the row is drawn as not cancelled.
  fila.Celda([&] {
    const Valor marca = Utiles().NoNulo(rs.Dato("Anulada"));
    textoAnulada = TextoCelda(marca);
    anulada = marca.ADoble();
    return std::string();
  });
  // Only the flag value 1 switches to TableRow2; any other nonzero value, such as 2, keeps
  // TableRow3 but still withholds the line cells below.
  const bool esAnulado = anulada == 1;
  const std::string celda = esAnulado ? "<TD CLASS=TableRow2>" : "<TD CLASS=TableRow3>";
  const std::string celdaConBlanco = esAnulado ? "<TD CLASS=TableRow2> " : "<TD CLASS=TableRow3> ";
  const std::string celdaImporte =
      esAnulado ? "<TD CLASS=TableRow2 align=right> " : "<TD CLASS=TableRow3 align=right> ";
  // Builds the link opening shared by the TC and number cells; it is called inside each cell's
  // step, so a column that fails drops only that cell.
  const auto enlace = [&] {
    return celda + "<B><A HREF=_TCorigen_" + TextoEnlace(rs.Dato("TC")) + "_CpteOrigen_" +
           TextoEnlace(rs.Dato("IdComprobante")) + ">";
  };

  fila.Celda([&] { return celda + TextoColumna(rs, "Fecha") + "</TD>"; });
  fila.Celda([&] { return enlace() + TextoColumna(rs, "TC") + "</TD></B>"; });
  fila.Celda([&] { return enlace() + TextoColumna(rs, "IdComprobante") + "</TD></B>"; });
  fila.Celda([&] { return celda + TextoColumna(rs, "Cuenta") + "</TD>"; });
  fila.Celda([&] { return celda + TextoColumna(rs, "Nombre") + "</TD>"; });
  fila.Celda([&] { return celdaImporte + TextoColumna(rs, "Importe") + "</TD>"; });
  fila.Celda([&] {
    return celdaConBlanco + TextoCelda(Utiles().NoNulo(rs.Dato("IdVendedor"))) + "</TD>";
  });
  fila.Celda(
      [&] { return celdaConBlanco + TextoCelda(Utiles().NoNulo(rs.Dato("Usuario"))) + "</TD>"; });
  fila.Celda([&] { return celdaConBlanco + textoAnulada + "</TD>"; });
  // A cancelled row ends after nine cells, without currency or lines.
  if (esAnulado) return;
  fila.Celda([&] { return celdaConBlanco + NombreMoneda(rs) + "</TD>"; });
  // Line cells need both ConDetalle and a flag of exactly 0; with a flag of 2, the row ends after
  // the currency cell.
  if (!conDetalle || anulada != 0) return;
  fila.Texto(" ");
  // Each line column is its own step and is always drawn with TableRow2.
  for (std::string_view columna : kColumnasLinea) {
    fila.Celda([&] { return "<TD CLASS=TableRow2>" + TextoColumna(rs, columna) + "</TD>"; });
  }
}

}  // namespace

void clsConsCptesVtas::writeStyleCSS(const std::string& strDirectorio) {
  EscribirHojaEstilo(strDirectorio, HojaEstilo::kConFilaAnulada);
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
  ContenidoPagina contenido;
  // Called by EscribirPagina as the page's first line after the file opens.
  contenido.cabecera = [this] { return getCabeceraHTML("CtrlDiff", false); };
  contenido.titulosColumnas.assign(std::begin(kTitulosVoucher), std::end(kTitulosVoucher));
  // The captions must match the cells FilaComprobante writes for the same ConDetalle.
  if (ConDetalle) {
    contenido.titulosColumnas.insert(contenido.titulosColumnas.end(), std::begin(kTitulosLinea),
                                     std::end(kTitulosLinea));
  }
  const FiltrosComprobantes filtros{Fecha_Desde,  Fecha_Hasta, Cuenta_Desde, Cuenta_Hasta,
                                    NombreLike,   Tc_Origen,   Suc_Origen,   Numero_Origen,
                                    Letra_Origen, Usuario,     Vendedor};
  // ConDetalle goes both into the query and into the row builder, so the columns the query returns
  // and the cells written agree.
  contenido.sql = ConsultaComprobantes(FiltroComprobantes(filtros), ConDetalle);
  contenido.fila = [ConDetalle](FilaInforme& fila) { FilaComprobante(fila, ConDetalle); };
  // Window messages are processed before each row; the differences page does not do this.
  contenido.procesarEventos = true;
  contenido.cierre = kCierre;
  EscribirPagina(strNombreArchivo, Titulo, contenido);
}

// This and the next three methods forward unchanged to the shared level, colour and page-head
// helpers.
std::string clsConsCptesVtas::ObtenerColorNivel(const std::string& Cuenta) {
  return ColorNivel(Cuenta);
}

std::int16_t clsConsCptesVtas::ObtenerProximaCuenta(const std::string& Cuenta) {
  return LargoNivelSiguiente(Cuenta);
}

std::int16_t clsConsCptesVtas::ObtenerAnteriorCuenta(const std::string& Cuenta) {
  return LargoNivelAnterior(Cuenta);
}

std::string clsConsCptesVtas::getCabeceraHTML(const std::string& Titulo, bool blnWithFrames) {
  return CabeceraHtml(Titulo, blnWithFrames);
}

}  // namespace tolvane

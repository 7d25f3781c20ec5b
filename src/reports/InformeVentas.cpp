/*
 * Writes the sales voucher report by filling a ContenidoPagina for EscribirPagina, like the
 * differences report. Here, the line columns are added to the titles and the query when conDetalle
 * is set. FilaComprobante writes each row. It reads the cancelled flag first to choose the row's
 * cell class, stops early for cancelled vouchers and looks up the currency's description per row
 * through the main connection.
 */
#include "reports/InformeVentas.h"

#include <string_view>

#include "base/Utilidades.h"
#include "reports/ConsultaComprobantes.h"
#include "reports/MarcoPagina.h"
#include "reports/PaginaInforme.h"

namespace tolvane {
namespace {

// Ten titles for the ten cells of a row that is not cancelled; a cancelled row stops after "Anul",
// one cell short.
constexpr std::string_view kTitulosVoucher[] = {
    "<TD CLASS=TableCaption> Fecha </TD>",   "<TD CLASS=TableCaption> Tc</TD>",
    "<TD CLASS=TableCaption> Numero</TD>",   "<TD CLASS=TableCaption> Cuenta </TD>",
    "<TD CLASS=TableCaption> Nombre </TD>",  "<TD CLASS=TableCaption align=right> Importe </TD>",
    "<TD CLASS=TableCaption> Vendedor</TD>", "<TD CLASS=TableCaption> Usuario </TD>",
    "<TD CLASS=TableCaption> Anul </TD>",    "<TD CLASS=TableCaption> Moneda </TD>",
};

// These seven titles pair one to one with kColumnasLinea below.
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

constexpr std::string_view kCierre = "<BR>Se resaltan los comprobantes anulado<BR></body></html>";

std::string TextoColumna(FilaInforme& fila, std::string_view columna) {
  return TextoCelda(fila.regional(), fila.rs().Dato(columna));
}

// The description of the voucher's currency, one lookup per row.
std::string NombreMoneda(Enlace& cnn, Recordset& rs) {
  constexpr int kClaveDeTexto = 8;
  const ConfiguracionRegional& regional = cnn.Sistema().regional;
  // A null Moneda is passed through NoNulo before being turned into the lookup code in the
  // connection's regional format.
  const std::string codigo = NoNulo(rs.Dato("Moneda")).ATexto(regional);
  return TextoCelda(regional,
                    cnn.ObtenerDato("TA_MONEDAS", codigo, "Descripcion", "Codigo", kClaveDeTexto));
}

void FilaComprobante(Enlace& cnn, FilaInforme& fila, bool conDetalle) {
  Recordset& rs = fila.rs();
  // A cancelled voucher (flag 1) shows in grey, without currency or lines.
  double anulada = 0;
  std::string textoAnulada;
  fila.Celda([&] {
    // The flag's shown text and its number are kept for the later cells; this cell itself adds no
    // text.
    const Valor marca = NoNulo(rs.Dato("Anulada"));
    textoAnulada = TextoCelda(fila.regional(), marca);
    anulada = marca.ADoble(fila.regional());
    return std::string();
  });
  // Only a flag of exactly 1 counts as cancelled and gets the grey TableRow2 class; every other
  // value uses TableRow3.
  const bool esAnulado = anulada == 1;
  const std::string celda = esAnulado ? "<TD CLASS=TableRow2>" : "<TD CLASS=TableRow3>";
  const std::string celdaConBlanco = esAnulado ? "<TD CLASS=TableRow2> " : "<TD CLASS=TableRow3> ";
  const std::string celdaImporte =
      esAnulado ? "<TD CLASS=TableRow2 align=right> " : "<TD CLASS=TableRow3 align=right> ";
  // The link target carries TC and IdComprobante, escaped for an unquoted HREF; the same prefix is
  // used in both link cells.
  const auto enlace = [&] {
    return celda + "<B><A HREF=_TCorigen_" + TextoEnlace(fila.regional(), rs.Dato("TC")) +
           "_CpteOrigen_" + TextoEnlace(fila.regional(), rs.Dato("IdComprobante")) + ">";
  };

  fila.Celda([&] { return celda + TextoColumna(fila, "Fecha") + "</TD>"; });
  fila.Celda([&] { return enlace() + TextoColumna(fila, "TC") + "</TD></B>"; });
  fila.Celda([&] { return enlace() + TextoColumna(fila, "IdComprobante") + "</TD></B>"; });
  fila.Celda([&] { return celda + TextoColumna(fila, "Cuenta") + "</TD>"; });
  fila.Celda([&] { return celda + TextoColumna(fila, "Nombre") + "</TD>"; });
  fila.Celda([&] { return celdaImporte + TextoColumna(fila, "Importe") + "</TD>"; });
  fila.Celda([&] {
    return celdaConBlanco + TextoCelda(fila.regional(), NoNulo(rs.Dato("IdVendedor"))) + "</TD>";
  });
  fila.Celda([&] {
    return celdaConBlanco + TextoCelda(fila.regional(), NoNulo(rs.Dato("Usuario"))) + "</TD>";
  });
  fila.Celda([&] { return celdaConBlanco + textoAnulada + "</TD>"; });
  // Cancelled vouchers end here, so they have no currency cell and no lines.
  if (esAnulado) return;
  fila.Celda([&] { return celdaConBlanco + NombreMoneda(cnn, rs) + "</TD>"; });
  // Lines need a flag of exactly 0. For example, a flag of 2 gets normal cells and a currency but
  // no lines.
  if (!conDetalle || anulada != 0) return;
  fila.Texto(" ");
  for (std::string_view columna : kColumnasLinea) {
    // Line cells always use the grey class, whatever the voucher's state.
    fila.Celda([&] { return "<TD CLASS=TableRow2>" + TextoColumna(fila, columna) + "</TD>"; });
  }
}

}  // namespace

void EscribirInformeVentas(Sesion& sesion, const Valor& archivo, const Valor& titulo,
                           const FiltrosComprobantes& filtros, bool conDetalle) {
  ContenidoPagina contenido;
  contenido.cabecera = [&sesion] { return CabeceraHtml(sesion.Sistema(), "CtrlDiff", false); };
  contenido.titulosColumnas.assign(std::begin(kTitulosVoucher), std::end(kTitulosVoucher));
  // The line titles follow the voucher titles only when the query also returns the line columns.
  if (conDetalle) {
    contenido.titulosColumnas.insert(contenido.titulosColumnas.end(), std::begin(kTitulosLinea),
                                     std::end(kTitulosLinea));
  }
  contenido.sql =
      ConsultaComprobantes(FiltroComprobantes(sesion.Sistema().regional, filtros), conDetalle);
  // The session is captured by reference and conDetalle by value. The main connection is fetched
  // for each row that is written.
  contenido.fila = [&sesion, conDetalle](FilaInforme& fila) {
    FilaComprobante(sesion.Principal(), fila, conDetalle);
  };
  // Only the sales report sets this; the differences report leaves the field as ContenidoPagina
  // has it.
  contenido.procesarEventos = true;
  contenido.cierre = kCierre;
  EscribirPagina(sesion, archivo, titulo, contenido);
}

}  // namespace tolvane

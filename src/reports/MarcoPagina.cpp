/*
 * Builds what both reports share: the page head text and the style sheet file. CabeceraHtml joins
 * fixed markup with the escaped product name, today's date from the platform's clock and the
 * escaped title. EscribirHojaEstilo writes a fixed table of CSS lines to the sheet's fixed name in
 * a folder. It skips the one line flagged for cancelled rows when the sheet without it is asked
 * for.
 */
#include "reports/MarcoPagina.h"

#include <array>
#include <cstdio>

#include "base/Utilidades.h"
#include "os/Archivos.h"
#include "os/Plataforma.h"
#include "reports/Html.h"

namespace tolvane {
namespace {

struct LineaHoja {
  std::string_view texto;
  // Set only on the ".TableRow2" line, so the sheet without it has 29 of the 30 lines.
  bool soloAnuladas;  // the grey rows of cancelled vouchers
};

constexpr std::array<LineaHoja, 30> kLineasHoja{{
    {"/* Vizired ov Arezedaroru: style sheet */", false},
    {"/* Define colores, fuentes y atributos de estilo  */", false},
    {"/* Background de página */", false},
    {"body { background-color: #FFFFFF }", false},
    {"/* Colores de los enlaces */", false},
    {"A:active { COLOR: red; text-decoration: none}", false},
    {"A:link { COLOR: black; text-decoration: none }", false},
    {"A:visited { COLOR: black; text-decoration: none }", false},
    {"A {COLOR: black; text-decoration: none }", false},
    {"/* Colores generales */", false},
    {".Header { background: #EEEEEE; font-size: 17; FONT-WEIGHT: bolder; color: black;}", false},
    {".SubroutineHeader { COLOR: #3333cc; FONT-SIZE: 15; FONT-WEIGHT: bolder; "
     "Text-Decoration: Underline;}",
     false},
    {"/* Colores de tabla */", false},
    {".TableTitulo{ background: #000066; font-size: 11; FONT-FAMILY: Verdana; "
     "Text-Decoration: Bold; color: #FFFFFF; }",
     false},
    {".TableCaption { background: #000066; font-size: 10; FONT-FAMILY: Verdana; color: #FFFFFF;}",
     false},
    {".TableSubcaption { background: #EEEEEE; font-size: 12; FONT-WEIGHT: bolder; color: #AA00AA;}",
     false},
    {".TableDetalles{ Border=0 CellPadding=3 CellSpacing=1;}", false},
    {".TableRow{ background: #34cccc; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
     false},
    {".TableRow2{ background: #EEEEEE; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
     true},
    {".TableRowAbierto{  font-size: 10; FONT-FAMILY: Verdana; font-color: black;}", false},
    {".TableRowColor { background: #FFFFFF; }", false},
    {".RowHeader { background: #EEEEFF;}", false},
    {".TableCABDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; "
     "Text-Decoration: Bold;}",
     false},
    {".TableRowDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; "
     "Text-Decoration: Italic;}",
     false},
    {".TableCabeceraCaption{ font-size: 11; FONT-FAMILY: arial; font-color: black; "
     "Text-Decoration: Bold;}",
     false},
    {".TableCabeceraValor{ font-size: 10; FONT-FAMILY: arial; font-color: black; "
     "Text-Decoration: Bold;}",
     false},
    {".TableCABpIE{ font-size: 10; FONT-FAMILY: verdana; font-color: black; "
     "Text-Decoration: Bold;}",
     false},
    {"/* Barra de navegación */", false},
    {".BotonEnabled {background-color:#EEEEFF; color:#0000FF;}", false},
    {".BotonDisabled {background-color:#CCCCFF; color:#000000;}", false},
}};

std::string FechaDeHoy(const Plataforma& sistema) {
  const FechaHora hoy = Ahora(sistema);
  char texto[16];
  // Day and month are padded to two digits and the year to four. For example, day 5 and month 3
  // give "05-03-" followed by the year. The 16-byte buffer holds the 10 characters and the
  // terminator, and snprintf cuts any longer text.
  std::snprintf(texto, sizeof texto, "%02d-%02d-%04d", hoy.dia, hoy.mes, hoy.anio);
  return texto;
}

}  // namespace

std::string CabeceraHtml(const Plataforma& sistema, std::string_view titulo, bool conMarcos) {
  // The two META elements are kept in the form the suite has always written
  // (doubled quotes, semicolons, blanks around "/" and "-"), so that these
  // pages stay identical to the ones the suite's other programs write.
  std::string cabecera = "<HTML><HEAD><META NAME=\"\"; GENERATOR; \"\"; CONTENT = \"\"";
  // The product name is escaped like the title, since both come from outside the fixed markup.
  cabecera += TextoHtml(sistema.nombreProducto);
  cabecera += "\"\" > ";
  cabecera +=
      "<META HTTP-EQUIV=\"\"Content-Type\"\"; CONTENT = \"\"; Text / html; Charset = iso - 8859 - "
      "1; \"\" > ";
  cabecera += "<!-- Generado por Vizired ov Arezedaroru - " + FechaDeHoy(sistema) + "-->";
  cabecera += "<TITLE> " + TextoHtml(titulo) + "</TITLE>";
  // The sheet is linked by its bare name, so it must sit in the page's folder for the browser to
  // find it.
  cabecera += "<LINK REL =stylesheet TYPE=text/css HREF=" + std::string(kHojaEstilo) +
              " TITLE=Style></HEAD>";
  // A page with frames gets no "<BODY>" here; the caller writes what follows the head.
  if (!conMarcos) cabecera += "<BODY>";
  return cabecera;
}

void EscribirHojaEstilo(const Plataforma& sistema, std::string_view carpeta, HojaEstilo hoja) {
  // A link or a pipe at the style sheet's name is replaced, never written
  // through.
  ArchivoSalida archivo(sistema, AgregarBarra(carpeta) + std::string(kHojaEstilo),
                        ArchivoSalida::Modo::kReemplazar, {.reemplazarAlCerrar = true});
  // Lines are written in table order, so later rules of the sheet follow earlier ones as listed.
  for (const LineaHoja& linea : kLineasHoja) {
    if (linea.soloAnuladas && hoja == HojaEstilo::kSinFilaAnulada) continue;
    archivo.EscribirLinea(linea.texto);
  }
  // The explicit close comes after the last line; an exception before it leaves the sheet as far
  // as it was written.
  archivo.Cerrar();
}

}  // namespace tolvane

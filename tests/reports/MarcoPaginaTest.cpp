/*
 * Checks the HTML head and the style sheet that the two report classes write. The head tests fix
 * the test clock and compare the head text, so the date in the generated comment is known. One
 * head test checks the exact bytes, and the other checks that the product name and the title are
 * escaped. The style sheet tests write into a real folder and read the file back line by line on
 * CR LF. A folder that does not exist must raise ErrorEjecucion with kRutaNoEncontrada.
 */
#include <gtest/gtest.h>

#include "base/ErrorEjecucion.h"
#include "suite/clsConsCptesVtas.h"
#include "suite/clsCtrlDiff_HTM.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

using prueba::LeerBytes;

// The suite's report classes, on the suite's default session.
class MarcoPagina : public prueba::PruebaConPlataforma {
 protected:
  // Every test in this fixture runs on the suite's default session rather than on the platform's
  // own.
  MarcoPagina() : PruebaConPlataforma(SesionDeLaSuite{}) {}
};

// The head exactly as the suite's pages carry it, odd quotes included.
constexpr const char* kCabecera =
    "<HTML><HEAD><META NAME=\"\"; GENERATOR; \"\"; CONTENT = \"\"tolvane\"\" > "
    "<META HTTP-EQUIV=\"\"Content-Type\"\"; CONTENT = \"\"; Text / html; Charset = iso - 8859 - "
    "1; \"\" > <!-- Generado por Vizired ov Arezedaroru - 05-03-2024--><TITLE> Ventas</TITLE>"
    "<LINK REL =stylesheet TYPE=text/css HREF=Style_CtrlDIFF.css TITLE=Style></HEAD>";

TEST_F(MarcoPagina, LaCabeceraTerminaEnBodySalvoConMarcos) {
  // The clock reads day 5, month 3, so kCabecera carries "05-03-2024": only the date reaches the
  // page, and the 23:59:59 time does not.
  reloj->ahora = FechaHora{2024, 3, 5, 23, 59, 59};
  clsConsCptesVtas ventas;
  clsCtrlDiff_HTM diferencias;
  // With no second argument the head is followed by "<BODY>", the same as passing false.
  EXPECT_EQ(ventas.getCabeceraHTML("Ventas"), std::string(kCabecera) + "<BODY>");
  EXPECT_EQ(ventas.getCabeceraHTML("Ventas", false), std::string(kCabecera) + "<BODY>");
  // With true the head stops at "</HEAD>", leaving the body to the caller.
  EXPECT_EQ(ventas.getCabeceraHTML("Ventas", true), kCabecera);
  // The differences report writes byte for byte the same head as the sales report.
  EXPECT_EQ(diferencias.getCabeceraHTML("Ventas", true), kCabecera);
}

TEST_F(MarcoPagina, LaCabeceraLlevaLaFechaDeHoyYElProducto) {
  reloj->ahora = FechaHora{2009, 3, 5, 0, 0, 0};
  // The product name goes into the first META's CONTENT value, with its "&" escaped to "&amp;".
  Os().nombreProducto = "Ventas & Pedidos";
  const std::string cabecera = clsCtrlDiff_HTM().getCabeceraHTML("<b>Mes</b>");
  EXPECT_NE(cabecera.find("Arezedaroru - 05-03-2009-->"), std::string::npos) << cabecera;
  EXPECT_NE(cabecera.find("CONTENT = \"\"Ventas &amp; Pedidos\"\" > "), std::string::npos)
      << cabecera;
  // The title argument is escaped as well, so markup in it appears as text.
  EXPECT_NE(cabecera.find("<TITLE> &lt;b&gt;Mes&lt;/b&gt;</TITLE>"), std::string::npos) << cabecera;
}

// Splits on CR LF and drops the terminators. For example, "a\r\nb\r\n" gives {"a", "b"} and leaves
// inicio at 6, which is the size.
std::vector<std::string> Lineas(const std::string& bytes) {
  std::vector<std::string> lineas;
  std::size_t inicio = 0;
  for (std::size_t fin; (fin = bytes.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2) {
    lineas.push_back(bytes.substr(inicio, fin - inicio));
  }
  // Any bytes after the last CR LF are never pushed, so this check is the only thing that reports
  // them.
  EXPECT_EQ(inicio, bytes.size()) << "the last line must end with CR LF";
  return lineas;
}

TEST_F(MarcoPagina, LaHojaDeEstiloDeCadaInforme) {
  const auto informes = carpeta.Ruta() / "informes";
  std::filesystem::create_directories(informes);
  const auto hoja = informes / "Style_CtrlDIFF.css";

  // A trailing separator is fine: exactly one is put between folder and name.
  clsConsCptesVtas().writeStyleCSS(informes.string() + "/");
  // Both classes write the same file name, the one the head's LINK element points to.
  const std::vector<std::string> deVentas = Lineas(LeerBytes(hoja));
  ASSERT_EQ(deVentas.size(), 30u);
  EXPECT_EQ(deVentas[0], "/* Vizired ov Arezedaroru: style sheet */");
  EXPECT_EQ(deVentas[1], "/* Define colores, fuentes y atributos de estilo  */");
  EXPECT_EQ(deVentas[2], "/* Background de p\xE1gina */") << "one Windows-1252 byte for a";
  EXPECT_EQ(deVentas[18],
            ".TableRow2{ background: #EEEEEE; font-size: 10; FONT-FAMILY: Verdana; font-color: "
            "black;}");
  EXPECT_EQ(deVentas[19],
            ".TableRowAbierto{  font-size: 10; FONT-FAMILY: Verdana; font-color: black;}");
  EXPECT_EQ(deVentas[27], "/* Barra de navegaci\xF3n */");
  EXPECT_EQ(deVentas[29], ".BotonDisabled {background-color:#CCCCFF; color:#000000;}");

  // The differences report writes the same sheet without the grey rows,
  // replacing the one before.
  clsCtrlDiff_HTM().writeStyleCSS(informes.string());
  // The second write overwrites the file. It does not append to it.
  std::vector<std::string> deDiferencias = Lineas(LeerBytes(hoja));
  ASSERT_EQ(deDiferencias.size(), 29u);
  std::vector<std::string> esperadas = deVentas;
  // The expected sheet is the sales sheet without index 18, giving 29 lines with the rest
  // unchanged and in order.
  esperadas.erase(esperadas.begin() + 18);
  EXPECT_EQ(deDiferencias, esperadas);
}

TEST_F(MarcoPagina, LaHojaEnUnaCarpetaQueNoExisteEsUnError) {
  try {
    // The path points to a folder that is never created under the test folder.
    clsConsCptesVtas().writeStyleCSS((carpeta.Ruta() / "no-existe").string());
    FAIL() << "writeStyleCSS wrote into a missing folder";
  } catch (const ErrorEjecucion& error) {
    // Only the error number is checked, not the message.
    EXPECT_EQ(error.Numero(), nro_error::kRutaNoEncontrada);
  }
}

}  // namespace
}  // namespace tolvane

/*
 * Tests the differences report end to end. The fixture loads journal entries into the suite's
 * default session; each test then writes the page through clsCtrlDiff_HTM's writeHTML with a set
 * of FiltrosDiferencias, and either compares the bytes with an expected page or searches them for
 * markup. Every write goes to the same file in the reports folder, so a test reads back only what
 * its last call produced. The dialog double collects every message box shown, which lets the tests
 * tell a quiet run from a reported failure.
 */
#include <gtest/gtest.h>

#include "reports/ConsultaDiferencias.h"
#include "reports/PruebaInformes.h"
#include "suite/clsCtrlDiff_HTM.h"

namespace tolvane {
namespace {

using prueba::LeerBytes;

// The suite's report class, on the suite's default session.
class CtrlDiffHTM : public prueba::PruebaInformes {
 protected:
  // The entries are loaded before any test body runs, so tests that drop a table do so on top of
  // the loaded data.
  CtrlDiffHTM() : PruebaInformes(SesionDeLaSuite{}) { CargarAsientos(); }

  // Passes each filter field in the positional order writeHTML takes them, with an empty Valor as
  // the third argument, and returns the page path so callers can read or compare it.
  std::filesystem::path Escribir(const FiltrosDiferencias& f) {
    const auto pagina = informes / "diferencias.htm";
    clsCtrlDiff_HTM().writeHTML(Valor(pagina.string()), Valor("Diferencias a conciliar"), Valor(),
                                f.Fecha_Desde, f.Fecha_Hasta, f.Cuenta_Desde, f.Cuenta_Hasta,
                                f.NombreLike, f.Tc_Origen, f.Suc_Origen, f.Numero_Origen,
                                f.Letra_Origen, f.Estados);
    return pagina;
  }
};

TEST_F(CtrlDiffHTM, PaginaSinFiltros) {
  CompararConEsperada(Escribir({}), "diferencias.htm");
  EXPECT_TRUE(dialogos->mostrados.empty());
  EXPECT_EQ(eventos->veces, 0) << "this report does not process messages between rows";
}

TEST_F(CtrlDiffHTM, PaginaSinAsientos) {
  CompararConEsperada(Escribir({.Tc_Origen = "ZZ"}), "diferencias_vacia.htm");
}

TEST_F(CtrlDiffHTM, UnEstadoNuloSeMuestraYSeEnlazaComoCero) {
  const std::string pagina = LeerBytes(Escribir({.Tc_Origen = "NC"}));
  // A null state is shown as 0 in its cell and also goes into the change-state link as 0.
  EXPECT_NE(pagina.find("<TD CLASS=TableRow> 0</TD>"), std::string::npos) << pagina;
  EXPECT_NE(pagina.find("<A HREF=_CambioEstado_0_TC_NCPE_"), std::string::npos) << pagina;
}

// The keys of a row reach whatever hosts the page whole: a blank, "&", "<"
// or an apostrophe inside a link target is written as a character
// reference, so the browser neither ends the target there nor reads markup.
TEST_F(CtrlDiffHTM, LosEnlacesLlevanLosValoresEnteros) {
  const std::string pagina = LeerBytes(Escribir({.Tc_Origen = "NC"}));
  // Inside the link target the blanks become &#32; and the apostrophe &#39;, while the visible
  // cell keeps plain spaces; both escape &, < and >.
  EXPECT_NE(pagina.find("_Cabcuenta_1101002_CabNombre_O&#39;Brien&#32;&amp;&#32;&lt;Hijos&gt;>"),
            std::string::npos)
      << pagina;
  EXPECT_NE(pagina.find("<TD CLASS=TableRow>O&#39;Brien &amp; &lt;Hijos&gt;</TD>"),
            std::string::npos)
      << pagina;
  // No raw "<Hijos>" anywhere on the page proves that both the link and the cell were escaped.
  EXPECT_EQ(pagina.find("<Hijos>"), std::string::npos);
}

TEST_F(CtrlDiffHTM, CadaFiltroSeleccionaSusAsientos) {
  static const struct {
    const char* caso;
    FiltrosDiferencias filtros;
    std::size_t filas;
  } casos[] = {
      {"sin filtros: primeras lineas sin conciliar", {}, 2},
      {"desde", {.Fecha_Desde = "2024-03-05"}, 1},
      {"hasta", {.Fecha_Hasta = "2024-03-04 00:00:00"}, 1},
      {"cuenta de cabecera sin hasta", {.Cuenta_Desde = "1101002"}, 1},
      {"solo hasta no filtra", {.Cuenta_Hasta = "1"}, 2},
      {"nombre con comodin", {.NombreLike = "GARC*"}, 1},
      {"nombre exacto", {.NombreLike = "O'Brien & <Hijos>"}, 1},
      {"tipo de origen", {.Tc_Origen = "FA"}, 1},
      {"sucursal tal como se da", {.Suc_Origen = "0001"}, 2},
      {"sucursal sin ceros no coincide", {.Suc_Origen = "1"}, 0},
      {"numero", {.Numero_Origen = "00000077"}, 1},
      {"letra", {.Letra_Origen = "A"}, 2},
      {"un estado", {.Estados = {"2"}}, 1},
      // The list compares the stored state: a null one is not 0 there.
      {"un estado nulo no entra en la lista", {.Estados = {"0", "1"}}, 0},
      {"un estado que no es numero no cambia la consulta", {.Estados = {"2 OR 1=1"}}, 0},
  };
  // Rows are counted as occurrences of "<TR>\r\n". The header row does not match this, since an
  // empty result counts 0.
  for (const auto& caso : casos) {
    const std::string pagina = LeerBytes(Escribir(caso.filtros));
    std::size_t filas = 0;
    for (auto pos = pagina.find("<TR>\r\n"); pos != std::string::npos;
         pos = pagina.find("<TR>\r\n", pos + 1)) {
      ++filas;
    }
    EXPECT_EQ(filas, caso.filas) << caso.caso;
    // gtest evaluates the streamed message only when the expectation fails, so mostrados[0] is
    // read only when at least one dialog exists.
    EXPECT_TRUE(dialogos->mostrados.empty()) << caso.caso << ": " << dialogos->mostrados[0].texto;
    // Clearing the collected dialogs keeps one case's report from failing the next case.
    dialogos->mostrados.clear();
  }
}

TEST_F(CtrlDiffHTM, UnaConsultaQueFallaDejaLaCabeceraYSeInforma) {
  // With the table gone, the query fails after the header has been written. The page is left
  // ending at the caption row's close, and exactly one dialog is shown.
  Ejecutar("DROP TABLE mv_Asientos");
  Escribir({});
  ASSERT_EQ(dialogos->mostrados.size(), 1u);
  EXPECT_NE(dialogos->mostrados[0].titulo.find("Generar"), std::string::npos);
  const std::string pagina = LeerBytes(informes / "diferencias.htm");
  EXPECT_TRUE(pagina.ends_with("<TD CLASS=TableCaption>  </TD>\r\n</TR>\r\n")) << pagina;
}

}  // namespace
}  // namespace tolvane

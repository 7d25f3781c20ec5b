#include <gtest/gtest.h>

#include "reports/ConsultaComprobantes.h"
#include "reports/PruebaInformes.h"
#include "suite/clsConsCptesVtas.h"

namespace tolvane {
namespace {

using prueba::LeerBytes;

// The suite's report class, on the suite's default session.
class ConsCptesVtas : public prueba::PruebaInformes {
 protected:
  ConsCptesVtas() : PruebaInformes(SesionDeLaSuite{}) { CargarComprobantes(); }

  // Writes the page with the given filters and returns its path.
  std::filesystem::path Escribir(const FiltrosComprobantes& f, bool conDetalle = false,
                                 const std::string& nombre = "ventas.htm") {
    const auto pagina = informes / nombre;
    clsConsCptesVtas().writeHTML(Valor(pagina.string()), Valor("Ventas de marzo"), Valor(),
                                 f.Fecha_Desde, f.Fecha_Hasta, f.Cuenta_Desde, f.Cuenta_Hasta,
                                 f.NombreLike, f.Tc_Origen, f.Suc_Origen, f.Numero_Origen,
                                 f.Letra_Origen, {}, f.Usuario, conDetalle, f.Vendedor);
    return pagina;
  }
};

std::size_t Contar(const std::string& texto, const std::string& buscado) {
  std::size_t veces = 0;
  for (auto pos = texto.find(buscado); pos != std::string::npos;
       pos = texto.find(buscado, pos + 1)) {
    ++veces;
  }
  return veces;
}

TEST_F(ConsCptesVtas, PaginaSinFiltros) {
  CompararConEsperada(Escribir({}), "ventas.htm");
  EXPECT_TRUE(dialogos->mostrados.empty());
  EXPECT_EQ(eventos->veces, 4) << "the window gets its messages before every row";
}

TEST_F(ConsCptesVtas, PaginaConDetalle) {
  CompararConEsperada(Escribir({}, true), "ventas_con_detalle.htm");
  EXPECT_TRUE(dialogos->mostrados.empty());
}

TEST_F(ConsCptesVtas, PaginaSinComprobantes) {
  CompararConEsperada(Escribir({.Tc_Origen = "ZZ"}), "ventas_vacia.htm");
  EXPECT_EQ(LeerBytes(informes / "ventas.htm").find("</TABLE>\r\n<BR>"), std::string::npos);
  EXPECT_EQ(eventos->veces, 0);
}

TEST_F(ConsCptesVtas, LosNombresSeMuestranComoSeEscribieronSinEjecutarNada) {
  const std::string pagina = LeerBytes(Escribir({}));
  EXPECT_NE(pagina.find("<TD CLASS=TableRow2>&lt;script&gt;alert(1)&lt;/script&gt; &amp; C\xED"
                        "a</TD>"),
            std::string::npos);
  EXPECT_EQ(pagina.find("<script>"), std::string::npos);
  // Windows-1252 holds the accented capitals: one byte each.
  EXPECT_NE(pagina.find("MU\xD1OZ Y S\xCD"
                        "A"),
            std::string::npos);
}

// A voucher whose cancelled flag is null counts as not cancelled: it keeps
// the ordinary class, its currency and its lines, with an empty flag cell.
TEST_F(ConsCptesVtas, UnaMarcaDeAnuladoNulaEsUnComprobanteComun) {
  // The view keeps a flag it is given as null at its default; the table takes it.
  Ejecutar("UPDATE MV_CPTE SET ANULADA = NULL WHERE IDCOMPROBANTE = '000100012346A'");
  const std::string pagina = LeerBytes(Escribir({.NombreLike = "MU*"}, true));
  EXPECT_NE(pagina.find("<TD CLASS=TableRow3> </TD><TD CLASS=TableRow3> D\xF3lares</TD> <TD "
                        "CLASS=TableRow2></TD>"),
            std::string::npos)
      << pagina;
}

// Each filter runs on the embedded engine and selects what it says.
TEST_F(ConsCptesVtas, CadaFiltroSeleccionaSusComprobantes) {
  static const struct {
    const char* caso;
    FiltrosComprobantes filtros;
    std::size_t filas;
  } casos[] = {
      {"sin filtros: todo menos el pago", {}, 4},
      {"desde", {.Fecha_Desde = "2024-03-02"}, 3},
      {"hasta", {.Fecha_Hasta = "2024-03-01 00:00:00"}, 1},
      {"cuentas", {.Cuenta_Desde = "1101002", .Cuenta_Hasta = "1101002"}, 2},
      {"nombre con comodin", {.NombreLike = "GARC*"}, 2},
      {"nombre exacto", {.NombreLike = "GARCIA JUAN"}, 2},
      {"tipo", {.Tc_Origen = "NC"}, 1},
      {"un pago pedido no se muestra", {.Tc_Origen = "PG"}, 4},
      {"sucursal rellenada con ceros", {.Suc_Origen = "2"}, 1},
      {"numero rellenado con ceros", {.Numero_Origen = "12345"}, 1},
      {"letra", {.Letra_Origen = "B"}, 1},
      {"usuario con comodin", {.Usuario = "a*"}, 2},
      {"usuario exacto", {.Usuario = "luis"}, 1},
      {"vendedor en su ancho fijo", {.Vendedor = "12"}, 1},
      {"un apostrofo no cambia la consulta", {.NombreLike = "x' OR 'a'='a"}, 0},
  };
  for (const auto& caso : casos) {
    const std::string pagina = LeerBytes(Escribir(caso.filtros));
    EXPECT_EQ(Contar(pagina, "<TR>\r\n"), caso.filas) << caso.caso;
    EXPECT_TRUE(dialogos->mostrados.empty()) << caso.caso << ": " << dialogos->mostrados[0].texto;
    dialogos->mostrados.clear();
  }
}

TEST_F(ConsCptesVtas, UnErrorCierraLaPaginaYPregunta) {
  // Without the currency table the first ordinary row fails; the page is
  // closed with what it had, so going on (5) fails at the next write, and
  // Abort (3) leaves.
  Ejecutar("DROP TABLE TA_MONEDAS");
  dialogos->respuestas = {5, 3};
  const std::string pagina = LeerBytes(Escribir({}));
  ASSERT_EQ(dialogos->mostrados.size(), 2u);
  for (const auto& mostrado : dialogos->mostrados) {
    EXPECT_NE(mostrado.titulo.find("Generar"), std::string::npos) << mostrado.titulo;
  }
  EXPECT_NE(dialogos->mostrados[1].texto.find("cerrado"), std::string::npos)
      << dialogos->mostrados[1].texto;
  EXPECT_TRUE(pagina.ends_with("</TR>\r\n<TR>\r\n")) << pagina;
}

// Answers Retry after putting right what failed.
class DialogosQueReparan final : public Dialogos {
 public:
  explicit DialogosQueReparan(std::filesystem::path carpeta) : carpeta_(std::move(carpeta)) {}
  int veces = 0;

 private:
  int MostrarCaja(const std::string&, int, const std::string&) override {
    ++veces;
    std::filesystem::create_directories(carpeta_);
    return msgbox::kReintentar;
  }

  std::filesystem::path carpeta_;
};

TEST_F(ConsCptesVtas, ReintentarRepiteElPasoQueFallo) {
  const auto carpetaNueva = informes / "marzo";
  auto reparan = std::make_shared<DialogosQueReparan>(carpetaNueva);
  Os().dialogos = reparan;
  clsConsCptesVtas().writeHTML(Valor((carpetaNueva / "ventas.htm").string()),
                               Valor("Ventas de marzo"), Valor(), "", "", "", "", "", "", "", "",
                               "", {});
  EXPECT_EQ(reparan->veces, 1);
  CompararConEsperada(carpetaNueva / "ventas.htm", "ventas.htm");
}

TEST_F(ConsCptesVtas, UnNombreDeArchivoNuloSeInformaYNoEscribeNada) {
  clsConsCptesVtas().writeHTML(Valor::Nulo(), Valor("x"), Valor(), "", "", "", "", "", "", "", "",
                               "", {});
  ASSERT_EQ(dialogos->mostrados.size(), 1u) << "Abort after the first report";
  EXPECT_TRUE(std::filesystem::is_empty(informes));
}

}  // namespace
}  // namespace tolvane

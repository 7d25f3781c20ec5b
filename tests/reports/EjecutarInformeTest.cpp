/*
 * Tests EjecutarInforme, the command-line entry that picks a report by name, reads "--" options,
 * writes the page and its style sheet, and returns an exit code. The codes seen here are 0 when
 * written, 1 when writing fails, 2 for a malformed line and 4 when the named database cannot be
 * opened. Lanzar runs it with string streams in place of standard output and error, so each test
 * can inspect both. One fixture has a session with report data, and the other only the platform,
 * so that opening a named database can be tested.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "components/conexion/Enlace.h"
#include "components/sqlite/MotorSqlite.h"
#include "reports/EjecutarInforme.h"
#include "reports/PruebaInformes.h"

namespace tolvane {
namespace {

using prueba::LeerBytes;

// One run's exit code together with all it wrote to its output and error streams.
struct Resultado {
  int codigo;
  std::string salida;
  std::string errores;
};

// The arguments start at the report name; no program name goes first.
Resultado Lanzar(Sesion& sesion, std::vector<std::string> argumentos) {
  std::ostringstream salida;
  std::ostringstream errores;
  const int codigo = EjecutarInforme(sesion, argumentos, salida, errores);
  return {codigo, salida.str(), errores.str()};
}

class EjecutarInformeLinea : public prueba::PruebaInformes {};

// The flag --ConDetalle takes no value. On success the page path plus a newline is written to
// output, and the style sheet goes beside the page, holding the sales report's .TableRow2 rule.
TEST_F(EjecutarInformeLinea, EscribeLaMismaPaginaQueLaClaseYSuHoja) {
  CargarComprobantes();
  const auto pagina = informes / "ventas.htm";
  const Resultado r = Lanzar(sesion, {"ventas", "--strNombreArchivo", pagina.string(), "--Titulo",
                                      "Ventas de marzo", "--ConDetalle"});
  EXPECT_EQ(r.codigo, 0) << r.errores;
  EXPECT_EQ(r.salida, pagina.string() + "\n");
  CompararConEsperada(pagina, "ventas_con_detalle.htm");
  EXPECT_NE(LeerBytes(informes / "Style_CtrlDIFF.css").find(".TableRow2{"), std::string::npos);
}

// Both "--opt value" and "--opt=value" are accepted, and the class name clsCtrlDiff_HTM works as
// well as "diferencias".
TEST_F(EjecutarInformeLinea, DiferenciasConFiltrosYHojaEnOtraCarpeta) {
  CargarAsientos();
  const auto hojas = informes / "estilos";
  std::filesystem::create_directories(hojas);
  const auto pagina = informes / "diferencias.htm";
  const Resultado r =
      Lanzar(sesion, {"clsCtrlDiff_HTM", "--strNombreArchivo=" + pagina.string(),
                      "--Titulo=Diferencias a conciliar", "--strDirectorio", hojas.string()});
  EXPECT_EQ(r.codigo, 0) << r.errores;
  CompararConEsperada(pagina, "diferencias.htm");
  const std::string hoja = LeerBytes(hojas / "Style_CtrlDIFF.css");
  EXPECT_FALSE(hoja.empty());
  // The differences report writes its own sheet content, which lacks the .TableRow2 rule that the
  // sales sheet has.
  EXPECT_EQ(hoja.find(".TableRow2{"), std::string::npos);

  // Estados takes a comma-separated list. Cuenta_Desde alone still filters, which drops the
  // O'Brien entry from the overwritten page.
  const Resultado filtrado = Lanzar(sesion, {"diferencias", "--strNombreArchivo", pagina.string(),
                                             "--Estados", "2,5", "--Cuenta_Desde", "1101001"});
  EXPECT_EQ(filtrado.codigo, 0) << filtrado.errores;
  const std::string texto = LeerBytes(pagina);
  EXPECT_NE(texto.find("GARCIA JUAN"), std::string::npos);
  EXPECT_EQ(texto.find("Brien"), std::string::npos);
}

// Both reports must list every shared option in their help. The three sales-only options are
// checked only for "ventas", and --help with no report also exits 0.
TEST_F(EjecutarInformeLinea, LaAyudaNombraCadaParametro) {
  for (const char* informe : {"ventas", "diferencias"}) {
    const Resultado r = Lanzar(sesion, {informe, "--help"});
    EXPECT_EQ(r.codigo, 0) << informe;
    for (const char* parametro :
         {"--strNombreArchivo", "--Titulo", "--Subtitulo", "--Fecha_Desde", "--Fecha_Hasta",
          "--Cuenta_Desde", "--Cuenta_Hasta", "--NombreLike", "--Tc_Origen", "--Suc_Origen",
          "--Numero_Origen", "--Letra_Origen", "--Estados", "--strDirectorio", "--BaseDeDatos"}) {
      EXPECT_NE(r.salida.find(parametro), std::string::npos) << informe << ": " << parametro;
    }
  }
  const Resultado ventas = Lanzar(sesion, {"ventas", "--help"});
  for (const char* parametro : {"--Usuario", "--ConDetalle", "--Vendedor"}) {
    EXPECT_NE(ventas.salida.find(parametro), std::string::npos) << parametro;
  }
  EXPECT_EQ(Lanzar(sesion, {"--help"}).codigo, 0);
}

// Each case is malformed in a different way, from a missing report name to an option that only the
// other report takes.
TEST_F(EjecutarInformeLinea, UnaLineaMalEscritaEsUnErrorDeUso) {
  static const struct {
    const char* caso;
    std::vector<std::string> argumentos;
  } casos[] = {
      {"sin informe", {}},
      {"informe desconocido", {"compras", "--strNombreArchivo", "x.htm"}},
      {"sin archivo", {"ventas"}},
      {"opcion desconocida", {"ventas", "--strNombreArchivo", "x.htm", "--Color", "rojo"}},
      {"opcion de otro informe", {"diferencias", "--strNombreArchivo", "x.htm", "--ConDetalle"}},
  };
  for (const auto& caso : casos) {
    const Resultado r = Lanzar(sesion, caso.argumentos);
    // Every malformed line exits 2 with a Spanish message that carries the program's prefix and
    // points to its help. None of the English words checked below may appear.
    EXPECT_EQ(r.codigo, 2) << caso.caso;
    // Said in Spanish, as the program's own, with the way to its help.
    EXPECT_TRUE(r.errores.starts_with("tolvane informe: ")) << caso.caso << ": " << r.errores;
    EXPECT_NE(r.errores.find("(tolvane informe --help)"), std::string::npos)
        << caso.caso << ": " << r.errores;
    for (const char* ingles : {"required", "expected", "not ", "argument"}) {
      EXPECT_EQ(r.errores.find(ingles), std::string::npos) << caso.caso << ": " << r.errores;
    }
  }
  // No malformed line creates any file in the reports folder.
  EXPECT_TRUE(std::filesystem::is_empty(informes));
}

TEST_F(EjecutarInformeLinea, UnErrorAlEscribirTerminaConUno) {
  // Dropping the entries table makes the differences report fail while writing, which exits 1 and
  // still shows one dialog.
  Ejecutar("DROP TABLE mv_Asientos");
  const Resultado r =
      Lanzar(sesion, {"diferencias", "--strNombreArchivo", (informes / "d.htm").string()});
  EXPECT_EQ(r.codigo, 1);
  EXPECT_EQ(dialogos->mostrados.size(), 1u) << "the operator still hears of it";

  // A missing folder is the page's: the style sheet that would go into it is
  // not what to look at.
  const Resultado sinCarpeta =
      Lanzar(sesion, {"ventas", "--strNombreArchivo", (informes / "no" / "v.htm").string()});
  EXPECT_EQ(sinCarpeta.codigo, 1);
  // A page in a folder that does not exist is reported as the page's folder, naming that folder
  // and not the style sheet.
  EXPECT_NE(sinCarpeta.errores.find("carpeta de la página, " + (informes / "no").string()),
            std::string::npos)
      << sinCarpeta.errores;
  EXPECT_EQ(sinCarpeta.errores.find("Style_CtrlDIFF.css"), std::string::npos) << sinCarpeta.errores;
}

// This fixture only has the platform, so its session starts with no database connected.
class EjecutarInformeSinConexion : public prueba::PruebaConPlataforma {};

// The database named is opened, never made: a missing one is a connection
// that failed (4), a missing name a wrong command line (2).
TEST_F(EjecutarInformeSinConexion, AbreLaBaseNombradaOTerminaConSuCodigo) {
  const auto pagina = carpeta.Ruta() / "v.htm";
  // Without --BaseDeDatos there is nothing to connect to, which is a usage error naming that
  // option.
  const Resultado sinBase = Lanzar(sesion, {"ventas", "--strNombreArchivo", pagina.string()});
  EXPECT_EQ(sinBase.codigo, 2);
  EXPECT_NE(sinBase.errores.find("--BaseDeDatos"), std::string::npos) << sinBase.errores;

  const Resultado otraBase = Lanzar(
      sesion, {"ventas", "--strNombreArchivo", pagina.string(), "--BaseDeDatos", "estacion_nueva"});
  // The name resolves to datos/<name>.db under the platform folder. A missing file fails with 4,
  // and neither the database nor the page is created.
  EXPECT_EQ(otraBase.codigo, 4) << otraBase.errores;
  EXPECT_NE(otraBase.errores.find((carpeta.Ruta() / "datos" / "estacion_nueva.db").string()),
            std::string::npos)
      << otraBase.errores;
  EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta() / "datos" / "estacion_nueva.db"));
  EXPECT_FALSE(std::filesystem::exists(pagina));

  // Once the station exists, the same line succeeds and leaves the session's principal connection
  // open.
  CrearEstacion(Os(), "estacion_nueva");
  const Resultado conBase = Lanzar(
      sesion, {"ventas", "--strNombreArchivo", pagina.string(), "--BaseDeDatos", "estacion_nueva"});
  EXPECT_EQ(conBase.codigo, 0) << conBase.errores;
  EXPECT_TRUE(sesion.Principal().Conectado());
  EXPECT_TRUE(LeerBytes(pagina).ends_with(
      "<BR>Se resaltan los comprobantes anulado<BR></body></html>\r\n"));
}

}  // namespace
}  // namespace tolvane

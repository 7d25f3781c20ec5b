// The start-up in the real program, run as a scheduler runs it: a separate
// process without a display, from an application folder of its own.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "PruebaDeInicio.h"
#include "os/Rutas.h"
#include "support/Programa.h"
#include "support/UnidadesDelSistema.h"

namespace tolvane {
namespace {

using prueba::Ejecucion;

constexpr const char* kEnviar =
    "@Server=;@DbName=ESTACION;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;";
constexpr const char* kPendiente =
    "MV_CPTE WHERE TC = 'NP' AND (NROCOMPROBANTEASOCIADO = '' OR NROCOMPROBANTEASOCIADO IS NULL)";

// How the refusal of a password file that others can read ends.
#ifdef _WIN32
constexpr const char* kSoloDueno = "solo para su dueño";
#else
constexpr const char* kSoloDueno = "chmod 600";
#endif

class ProgramaTest : public prueba::PruebaDeInicio {
 protected:
  void SetUp() override {
    if (const std::string razon = prueba::UsarUnidadesDelSistema(plataforma); !razon.empty()) {
      GTEST_SKIP() << razon;
    }
    // The program's folder is its application folder: a copy of its own.
    std::error_code error;
    std::filesystem::create_hard_link(TOLVANE_PROGRAMA, programa_, error);
    if (error) std::filesystem::copy_file(TOLVANE_PROGRAMA, programa_);
  }

  // Runs the program with one argument, the suite's parameter text, in an
  // environment of the test (no display; an invalid Qt platform aborts the
  // process should it try to open a window) plus `extra`.
  Ejecucion Ejecutar(const std::string& parametros,
                     const std::map<std::string, std::string>& extra = {}) {
    std::map<std::string, std::string> variables = {
#ifndef _WIN32
        {"PATH", "/usr/bin:/bin"},
#endif
        {"HOME", carpeta.Ruta().string()},
        {"TOLVANE_RAIZ", (carpeta.Ruta() / "raiz").string()},
        {"TOLVANE_DATOS", (carpeta.Ruta() / "datos").string()},
        {"TOLVANE_CARPETA_INI", carpetaIni.string()},
        {"TMPDIR", (carpeta.Ruta() / "tmp").string()},
        {"QT_QPA_PLATFORM", "no-existe"},
    };
    for (const auto& [nombre, valor] : extra) variables[nombre] = valor;
    return prueba::EjecutarPrograma(programa_, {parametros}, variables, carpeta.Ruta());
  }

  std::filesystem::path programa_ = carpetaApp / std::filesystem::path(TOLVANE_PROGRAMA).filename();
};

TEST_F(ProgramaTest, UnaExportacionDesatendidaPasaPorTodoElArranque) {
  CargarPedidos("ESTACION");
  EnBase("ESTACION",
         "INSERT INTO TA_MENU (Clave, Nombre, Proceso) VALUES ('T1', 'Transferencia de pedidos', "
         "'tolvane');INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('vendedor1', 'T1')");
  prueba::EscribirBytes(RutaLocal(sesion.Sistema(), "C:\\PEDIDOS_AUTO\\Subir.cmd"), "exit 0\n");
  ASSERT_GT(Contar("ESTACION", kPendiente), 0);

  const Ejecucion envio = Ejecutar(kEnviar);
  EXPECT_EQ(envio.codigo, 0) << envio.errores;
  EXPECT_EQ(envio.errores, "");

  // The transfer is done.
  EXPECT_EQ(Contar("ESTACION", kPendiente), 0);
  EXPECT_TRUE(
      std::filesystem::exists(RutaLocal(sesion.Sistema(), "C:\\PEDIDOS_AUTO\\PEDIDOS.TXT")));
  // One access row, with the user's task.
  EXPECT_EQ(Contar("ESTACION", "Control_Acceso"), 1);
  EXPECT_EQ(Contar("ESTACION",
                   "Control_Acceso WHERE Usuario = 'VENDEDOR1' AND Formulario = 'TOLVANE' AND "
                   "Tarea = 'TRANSFERENCIA DE PEDIDOS' AND NombreUsuario = 'vendedor1'"),
            1);
  // The statistics database with the time-out key, and the catalogue in the
  // program's folder.
  EXPECT_EQ(
      Consultar("KT_JWHLTTUEHPMD", "SELECT Valor FROM ta_configuracion WHERE Clave = 'TIMEOUT'"),
      "0");
  EXPECT_EQ(
      prueba::LeerBytes(carpetaApp / "consultas.qxt"),
      prueba::LeerBytes(std::filesystem::path(TOLVANE_FIXTURES_DIR) / "startup" / "consultas.qxt"));

  // A second run finds nothing pending and logs a second access.
  EXPECT_EQ(Ejecutar(kEnviar).codigo, 0);
  EXPECT_EQ(Contar("ESTACION", "Control_Acceso"), 2);
}

TEST_F(ProgramaTest, SinConexionTerminaConElCodigo4YSinMostrarLaContrasena) {
  const auto archivo = carpeta.Ruta() / "clave";
  prueba::EscribirBytes(archivo, "Secreta99\n");
  static const struct {
    const char* caso;
    const char* parametros;
    const char* variable;
    const char* valor;
    const char* enElMensaje;
    const char* razon;  // what the driver manager says, after the masked password
  } casos[] = {
      {"contraseña en la línea",
       "@Server=127.0.0.1;@DbName=VENTAS;@Usuario=ana;@Password=Secreta99;@ParametroAdicional="
       "ENVIAR;",
       nullptr, nullptr, "No se pudo conectar", "[unixODBC][Driver Manager]"},
      {"contraseña en el entorno",
       "@Server=127.0.0.1;@DbName=VENTAS;@Usuario=ana;@ParametroAdicional=ENVIAR;",
       "TOLVANE_PASSWORD", "Secreta99", "No se pudo conectar", "[unixODBC][Driver Manager]"},
      {"archivo de contraseña abierto a otros",
       "@Server=127.0.0.1;@DbName=VENTAS;@Usuario=ana;@ParametroAdicional=ENVIAR;",
       "TOLVANE_PASSWORD_FILE", "", kSoloDueno, kSoloDueno},
  };
  for (const auto& caso : casos) {
    // A driver that no machine has: the driver manager gives the reason.
    std::map<std::string, std::string> extra = {{"TOLVANE_ODBC_DRIVER", "tolvane-no-existe"}};
    if (caso.variable != nullptr) {
      extra[caso.variable] = *caso.valor != '\0' ? caso.valor : archivo.string();
    }
    const Ejecucion ejecucion = Ejecutar(caso.parametros, extra);
    EXPECT_EQ(ejecucion.codigo, 4) << caso.caso << ": " << ejecucion.errores;
    EXPECT_NE(ejecucion.errores.find(caso.enElMensaje), std::string::npos)
        << caso.caso << ": " << ejecucion.errores;
    EXPECT_NE(ejecucion.errores.find(caso.razon), std::string::npos)
        << caso.caso << ": " << ejecucion.errores;
    EXPECT_EQ((ejecucion.salida + ejecucion.errores).find("Secreta99"), std::string::npos)
        << caso.caso << ": " << ejecucion.errores;
  }
  for (const auto& entrada : std::filesystem::recursive_directory_iterator(carpeta.Ruta())) {
    if (!entrada.is_regular_file() || entrada.path() == archivo || entrada.path() == programa_) {
      continue;
    }
    EXPECT_EQ(prueba::LeerBytes(entrada.path()).find("Secreta99"), std::string::npos)
        << entrada.path();
  }
}

}  // namespace
}  // namespace tolvane

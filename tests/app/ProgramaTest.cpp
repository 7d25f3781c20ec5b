// The program as a scheduler runs it: a separate process, without a display.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/PlataformaDePrueba.h"
#include "support/Programa.h"

namespace tolvane {
namespace {

using prueba::Ejecucion;

class ProgramaPrueba : public ::testing::Test {
 protected:
  std::filesystem::path Raiz() const { return carpeta_.Ruta() / "raiz"; }
  std::filesystem::path Local(const std::string& ruta) const { return Raiz() / ruta; }

  std::filesystem::path Datos() const { return carpeta_.Ruta() / "datos"; }

  // Runs the program with `argumentos` and no display at all. An invalid Qt
  // platform makes sure that no window system is touched: creating a
  // QApplication with it would abort the process. `extra` adds or, with an
  // empty value, removes variables.
  Ejecucion Ejecutar(const std::vector<std::string>& argumentos,
                     const char* plataformaQt = "no-existe",
                     const std::map<std::string, std::string>& extra = {}) {
    std::map<std::string, std::string> variables = {
        {"PATH", "/usr/bin:/bin"},
        {"HOME", carpeta_.Ruta().string()},
        {"TOLVANE_RAIZ", Raiz().string()},
        {"TOLVANE_DATOS", Datos().string()},
    };
    if (plataformaQt != nullptr) variables["QT_QPA_PLATFORM"] = plataformaQt;
    for (const auto& [nombre, valor] : extra) {
      if (valor.empty()) {
        variables.erase(nombre);
      } else {
        variables[nombre] = valor;
      }
    }
    return prueba::EjecutarPrograma(TOLVANE_PROGRAMA, argumentos, variables, carpeta_.Ruta());
  }

  // Runs `sql` on the station with the sqlite3 shell.
  void EnLaEstacion(const std::string& sql) {
    const std::string comando =
        "sqlite3 '" + (Datos() / "ESTACION.db").string() + "' \"" + sql + "\"";
    ASSERT_EQ(std::system(comando.c_str()), 0) << sql;
  }

  // A station with the fixture's orders: the program creates it, the sqlite3
  // shell fills it.
  void EstacionConPedidos() {
    const Ejecucion creada = Ejecutar({"crear-estacion", "--base", "ESTACION"});
    ASSERT_EQ(creada.codigo, 0) << creada.errores;
    const std::string comando = "sqlite3 '" + (Datos() / "ESTACION.db").string() +
                                "' < '" TOLVANE_FIXTURES_DIR "/estacion_pedidos.sql'";
    ASSERT_EQ(std::system(comando.c_str()), 0);
  }

  // The station's orders still to be sent, as the sqlite3 shell counts them.
  std::string Pendientes() {
    const std::string comando = "sqlite3 '" + (Datos() / "ESTACION.db").string() +
                                "' \"SELECT COUNT(*) FROM MV_CPTE WHERE TC = 'NP' AND "
                                "(NROCOMPROBANTEASOCIADO = '' OR NROCOMPROBANTEASOCIADO IS NULL)\"";
    std::string cuenta;
    if (FILE* tubo = ::popen(comando.c_str(), "r")) {
      char bloque[64];
      while (std::fgets(bloque, sizeof bloque, tubo) != nullptr) cuenta += bloque;
      ::pclose(tubo);
    }
    return cuenta;
  }

  void Guion(const std::string& ruta, const std::string& contenido) {
    prueba::EscribirBytes(Local(ruta), contenido);
    std::filesystem::permissions(Local(ruta), std::filesystem::perms::owner_all);
  }

  static constexpr const char* kEnviar =
      "@Server=;@DbName=ESTACION;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;";
  static constexpr const char* kRecibir = "@Server=;@DbName=ESTACION;@ParametroAdicional=Recibir;";

 private:
  prueba::CarpetaTemporal carpeta_;
};

// The help and every complaint about the command line speak the suite's
// Spanish, and a complaint says whose it is and where the help is.
TEST_F(ProgramaPrueba, AyudaYLineaDeComandosIncorrecta) {
  const Ejecucion ayuda = Ejecutar({"--help"});
  EXPECT_EQ(ayuda.codigo, 0);
  EXPECT_NE(ayuda.salida.find("@ParametroAdicional=ENVIAR"), std::string::npos) << ayuda.salida;
  for (const char* texto : {"Uso:", "Opciones:", "Subcomandos:", "Códigos de salida",
                            "muestra esta ayuda", "crear-estacion"}) {
    EXPECT_NE(ayuda.salida.find(texto), std::string::npos) << texto << " in:\n" << ayuda.salida;
  }
  for (const char* ingles : {"Usage", "Options", "Print this help", "Exit codes"}) {
    EXPECT_EQ(ayuda.salida.find(ingles), std::string::npos) << ingles << " in:\n" << ayuda.salida;
  }
  const Ejecucion deSubcomando = Ejecutar({"generar-estacion", "--help"});
  EXPECT_EQ(deSubcomando.codigo, 0);
  EXPECT_NE(deSubcomando.salida.find("Opciones:\n  -h,--help"), std::string::npos)
      << deSubcomando.salida;
  EXPECT_EQ(deSubcomando.salida.find("Options"), std::string::npos) << deSubcomando.salida;

  static const struct {
    const char* nombre;
    std::vector<std::string> argumentos;
    const char* enLosErrores;
  } casos[] = {
      {"opción desconocida", {"--no-existe"}, "--no-existe"},
      {"falta una opción", {"generar-estacion", "--pedidos", "2"}, "falta --base"},
      {"falta un valor", {"crear-estacion", "--base"}, "falta el valor de --base"},
      {"número fuera de rango",
       {"generar-estacion", "--base", "X", "--pedidos", "0"},
       "debe estar entre 1 y"},
      {"no es un número",
       {"generar-estacion", "--base", "X", "--lineas", "tres"},
       "«tres» no es un número entero"},
      {"sobra una palabra", {"crear-estacion", "--base", "X", "otra"}, "sobra: otra"},
  };
  for (const auto& caso : casos) {
    const Ejecucion mal = Ejecutar(caso.argumentos);
    EXPECT_EQ(mal.codigo, 2) << caso.nombre << ": " << mal.errores;
    EXPECT_TRUE(mal.errores.starts_with("tolvane: ")) << caso.nombre << ": " << mal.errores;
    EXPECT_NE(mal.errores.find(caso.enLosErrores), std::string::npos)
        << caso.nombre << ": " << mal.errores;
    EXPECT_NE(mal.errores.find("(tolvane --help)"), std::string::npos)
        << caso.nombre << ": " << mal.errores;
  }
  EXPECT_FALSE(std::filesystem::exists(Datos() / "X.db"));
}

TEST_F(ProgramaPrueba, LaVentanaSinPantallaTerminaConUnMensaje) {
  const Ejecucion ventana = Ejecutar({"@Server=;@DbName=ESTACION;"}, nullptr);
  EXPECT_EQ(ventana.codigo, 3);
  EXPECT_NE(ventana.errores.find("No hay pantalla"), std::string::npos) << ventana.errores;
  EXPECT_FALSE(std::filesystem::exists(Datos())) << "it connected without need";
}

// What is not a subcommand and does not start with an "@" item is a mistake:
// joined to the parameter text, a stray word still selected a transfer.
TEST_F(ProgramaPrueba, UnaPalabraSueltaOLaFaltaDeArgumentosSonErroresDeUso) {
  EstacionConPedidos();
  Guion("c/PEDIDOS_AUTO/Subir.cmd", "#!/bin/sh\nexit 0\n");
  static const struct {
    const char* nombre;
    std::vector<std::string> argumentos;
    const char* plataformaQt;
    const char* enLosErrores;
  } casos[] = {
      {"palabra suelta", {"status", kEnviar}, "no-existe", "status"},
      {"palabra suelta con blancos", {" enviar ", kEnviar}, "no-existe", "enviar"},
      {"sin argumentos", {}, "no-existe", "crear-estacion"},
      {"sin argumentos ni pantalla", {}, nullptr, "crear-estacion"},
  };
  for (const auto& caso : casos) {
    const Ejecucion ejecucion = Ejecutar(caso.argumentos, caso.plataformaQt);
    EXPECT_EQ(ejecucion.codigo, 2) << caso.nombre << ": " << ejecucion.errores;
    EXPECT_NE(ejecucion.errores.find(caso.enLosErrores), std::string::npos)
        << caso.nombre << ": " << ejecucion.errores;
    EXPECT_NE(ejecucion.errores.find("--help"), std::string::npos)
        << caso.nombre << ": " << ejecucion.errores;
    EXPECT_EQ(ejecucion.salida, "") << caso.nombre;
    EXPECT_EQ(Pendientes(), "3\n") << caso.nombre << ": nothing may be sent";
  }
}

// Opening a station never makes one: a mistyped name is a connection that
// failed, not a new, empty station whose transfer went well.
TEST_F(ProgramaPrueba, UnaEstacionQueNoExisteNoSeCreaAlAbrirla) {
  EstacionConPedidos();
  Guion("c/PEDIDOS_AUTO/Subir.cmd", "#!/bin/sh\nexit 0\n");
  Guion("c/RECIBIR/PEDIDOS/Descargar.cmd", "#!/bin/sh\nexit 0\n");
  const std::string recibido = "c/RECIBIR/PEDIDOS/PEDIDOS_AUTO/PEDIDOS.TXT";
  prueba::EscribirBytes(
      Local(recibido),
      prueba::LeerBytes(std::filesystem::path(TOLVANE_FIXTURES_DIR) / "PEDIDOS_esperado.TXT"));
  const std::string buscada = (Datos() / "ESTACOIN.db").string();
  static const struct {
    const char* nombre;
    std::vector<std::string> argumentos;
  } casos[] = {
      {"envío", {"@Server=;@DbName=ESTACOIN;@Usuario=v;@ParametroAdicional=ENVIAR;"}},
      {"recepción", {"@Server=;@DbName=ESTACOIN;@Usuario=v;@ParametroAdicional=Recibir;"}},
      {"informe",
       {"informe", "ventas", "--BaseDeDatos", "ESTACOIN", "--strNombreArchivo",
        Local("ventas.htm").string()}},
  };
  for (const auto& caso : casos) {
    const Ejecucion ejecucion = Ejecutar(caso.argumentos);
    EXPECT_EQ(ejecucion.codigo, 4) << caso.nombre << ": " << ejecucion.errores;
    EXPECT_NE(ejecucion.errores.find(buscada), std::string::npos)
        << caso.nombre << ": " << ejecucion.errores;
    EXPECT_EQ(ejecucion.salida, "") << caso.nombre;
    EXPECT_FALSE(std::filesystem::exists(buscada)) << caso.nombre;
  }
  EXPECT_TRUE(std::filesystem::exists(Local(recibido))) << "the received orders were lost";
  EXPECT_FALSE(std::filesystem::exists(Local("ventas.htm")));
  EXPECT_EQ(Pendientes(), "3\n");

  // A file without tables is no station either, and stays as it is.
  prueba::EscribirBytes(buscada, "");
  const Ejecucion vacia = Ejecutar(casos[0].argumentos);
  EXPECT_EQ(vacia.codigo, 4) << vacia.errores;
  EXPECT_NE(vacia.errores.find("no tiene tablas"), std::string::npos) << vacia.errores;
  EXPECT_EQ(std::filesystem::file_size(buscada), 0U);

  // Made on purpose, it is a station; making it again changes nothing.
  std::filesystem::remove(buscada);
  for (const char* vez : {"Se creó", "ya existía"}) {
    const Ejecucion creada = Ejecutar({"crear-estacion", "--base", "ESTACOIN"});
    EXPECT_EQ(creada.codigo, 0) << creada.errores;
    EXPECT_NE(creada.salida.find(vez), std::string::npos) << creada.salida;
  }
  const Ejecucion envio = Ejecutar(casos[0].argumentos);
  EXPECT_EQ(envio.codigo, 0) << envio.errores;
  EXPECT_EQ(envio.salida, "tolvane: No hay pedidos pendientes de envío.\n");
}

// Without HOME and TOLVANE_RAIZ there is no folder of the user's to take the
// suite's drives from: the program says so instead of guessing a shared one.
TEST_F(ProgramaPrueba, SinHomeNiRaizNoSeAdivinaUnaCarpeta) {
  const Ejecucion ejecucion = Ejecutar({"generar-estacion", "--base", "ESTACION"}, "no-existe",
                                       {{"HOME", ""}, {"TOLVANE_RAIZ", ""}, {"TOLVANE_DATOS", ""}});
  EXPECT_EQ(ejecucion.codigo, 2) << ejecucion.errores;
  EXPECT_NE(ejecucion.errores.find("TOLVANE_RAIZ"), std::string::npos) << ejecucion.errores;
  EXPECT_NE(ejecucion.errores.find("HOME"), std::string::npos) << ejecucion.errores;
  EXPECT_EQ(ejecucion.salida, "");
}

TEST_F(ProgramaPrueba, EnviarDesatendidoSinPantalla) {
  EstacionConPedidos();
  Guion("c/PEDIDOS_AUTO/Subir.cmd", "#!/bin/sh\ncp PEDIDOS.TXT ../central.txt\n");
  const Ejecucion envio = Ejecutar({kEnviar});
  EXPECT_EQ(envio.codigo, 0) << envio.errores;
  EXPECT_EQ(envio.salida, "tolvane: Se enviaron 3 pedidos con 4 renglones.\n");
  EXPECT_EQ(
      prueba::LeerBytes(Local("c/central.txt")),
      prueba::LeerBytes(std::filesystem::path(TOLVANE_FIXTURES_DIR) / "PEDIDOS_esperado.TXT"));

  // The words of a command line split at its blanks are one parameter text.
  const Ejecucion partido =
      Ejecutar({"@Server=;", "@DbName= ESTACION;", "@ParametroAdicional=", "ENVIAR"});
  EXPECT_EQ(partido.codigo, 0) << partido.errores;
  EXPECT_EQ(partido.salida, "tolvane: No hay pedidos pendientes de envío.\n");
}

TEST_F(ProgramaPrueba, CadaFalloTerminaConSuCodigoYUnMensaje) {
  EstacionConPedidos();
  // A path is named as the suite writes it, then as the file of this system,
  // and the system's reason is said in Spanish.
  const struct {
    const char* nombre;
    std::vector<std::string> argumentos;
    int codigo;
    std::string enLosErrores;
  } casos[] = {
      {"sin conexión", {"@Server=;@DbName=;@ParametroAdicional=ENVIAR;"}, 4, "No se pudo conectar"},
      {"sin script de descarga",
       {kRecibir},
       8,
       "C:\\RECIBIR\\PEDIDOS\\Descargar.cmd (" + Local("c/RECIBIR/PEDIDOS/Descargar.cmd").string() +
           "): no existe el archivo o la carpeta"},
      {"sin script de subida",
       {kEnviar},
       8,
       "C:\\PEDIDOS_AUTO\\Subir.cmd (" + Local("c/PEDIDOS_AUTO/Subir.cmd").string() + ")"},
  };
  for (const auto& caso : casos) {
    const Ejecucion ejecucion = Ejecutar(caso.argumentos);
    EXPECT_EQ(ejecucion.codigo, caso.codigo) << caso.nombre << ": " << ejecucion.errores;
    EXPECT_NE(ejecucion.errores.find(caso.enLosErrores), std::string::npos)
        << caso.nombre << ": " << ejecucion.errores;
  }
}

TEST_F(ProgramaPrueba, UnMensajeDeLaBaseSeEscribeUnaSolaVez) {
  EstacionConPedidos();
  EnLaEstacion(
      "CREATE TRIGGER no_marcar BEFORE UPDATE ON MV_CPTE BEGIN "
      "SELECT RAISE(ABORT, 'pedidos bloqueados'); END");
  const Ejecucion envio = Ejecutar({kEnviar});
  EXPECT_EQ(envio.codigo, 5);
  const std::size_t primera = envio.errores.find("pedidos bloqueados");
  ASSERT_NE(primera, std::string::npos) << envio.errores;
  EXPECT_EQ(envio.errores.find("pedidos bloqueados", primera + 1), std::string::npos)
      << envio.errores;
}

// Started with a transfer word the run is unattended, even where a display
// is: its message box also goes to standard error and closes by itself, and
// the program that showed it ends with its exit code, not on a signal.
TEST_F(ProgramaPrueba, ConPantallaUnAvisoDeUnaTransferenciaSeCierraSoloYElProgramaTermina) {
  EstacionConPedidos();
  EnLaEstacion(
      "CREATE TRIGGER no_marcar BEFORE UPDATE ON MV_CPTE BEGIN "
      "SELECT RAISE(ABORT, 'pedidos bloqueados'); END");
  for (const char* espera : {"1", "0"}) {
    const Ejecucion envio =
        Ejecutar({kEnviar}, "offscreen", {{"DISPLAY", ":99"}, {"TOLVANE_ESPERA_AVISO", espera}});
    EXPECT_EQ(envio.codigo, 5) << "TOLVANE_ESPERA_AVISO=" << espera << ": " << envio.errores;
    const std::size_t primera = envio.errores.find("pedidos bloqueados");
    ASSERT_NE(primera, std::string::npos) << envio.errores;
    EXPECT_EQ(envio.errores.find("pedidos bloqueados", primera + 1), std::string::npos)
        << envio.errores;
    EXPECT_EQ(Pendientes(), "3\n");
  }
}

// A word of @ParametroAdicional that names no transfer would open a window
// that a scheduler's run waits on for good.
TEST_F(ProgramaPrueba, UnaPalabraDeTransferenciaMalEscritaTerminaAunConPantalla) {
  EstacionConPedidos();
  const Ejecucion ejecucion =
      Ejecutar({"@Server=;@DbName=ESTACION;@Usuario=v;@ParametroAdicional=ENVAIR;"}, "offscreen",
               {{"DISPLAY", ":99"}});
  EXPECT_EQ(ejecucion.codigo, 2) << ejecucion.errores;
  EXPECT_NE(ejecucion.errores.find("ENVAIR"), std::string::npos) << ejecucion.errores;
  EXPECT_EQ(Pendientes(), "3\n");
}

TEST_F(ProgramaPrueba, GenerarEstacionLlenaUnaEstacionParaEnviar) {
  const Ejecucion generada =
      Ejecutar({"generar-estacion", "--base", "ESTACION", "--pedidos", "4", "--lineas", "3"});
  EXPECT_EQ(generada.codigo, 0) << generada.errores;
  EXPECT_NE(generada.salida.find("ESTACION.db"), std::string::npos) << generada.salida;

  const Ejecucion repetida = Ejecutar({"generar-estacion", "--base", "ESTACION", "--pedidos", "4"});
  EXPECT_EQ(repetida.codigo, 5) << "the same numbers again";
  EXPECT_NE(repetida.errores.find("--primer-numero"), std::string::npos) << repetida.errores;
  EXPECT_EQ(Ejecutar({"generar-estacion", "--base", "ESTACION", "--pedidos", "0"}).codigo, 2);
  EXPECT_EQ(Ejecutar({"generar-estacion", "--pedidos", "1"}).codigo, 2) << "--base is required";

  Guion("c/PEDIDOS_AUTO/Subir.cmd", "#!/bin/sh\nexit 0\n");
  const Ejecucion envio = Ejecutar({kEnviar});
  EXPECT_EQ(envio.codigo, 0) << envio.errores;
  EXPECT_EQ(envio.salida, "tolvane: Se enviaron 4 pedidos con 12 renglones.\n");
}

}  // namespace
}  // namespace tolvane

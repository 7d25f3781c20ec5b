// The program as a scheduler runs it: a separate process, without a display.

#include <gtest/gtest.h>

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

  // Runs the program with `argumentos` and no display at all. An invalid Qt
  // platform makes sure that no window system is touched: creating a
  // QApplication with it would abort the process.
  Ejecucion Ejecutar(const std::vector<std::string>& argumentos,
                     const char* plataformaQt = "no-existe") {
    std::map<std::string, std::string> variables = {
        {"PATH", "/usr/bin:/bin"},
        {"HOME", carpeta_.Ruta().string()},
        {"TOLVANE_RAIZ", Raiz().string()},
        {"TOLVANE_DATOS", (carpeta_.Ruta() / "datos").string()},
    };
    if (plataformaQt != nullptr) variables["QT_QPA_PLATFORM"] = plataformaQt;
    return prueba::EjecutarPrograma(TOLVANE_PROGRAMA, argumentos, variables, carpeta_.Ruta());
  }

  // A station with the fixture's orders: the program creates its schema on
  // the first connection, the sqlite3 shell fills it.
  void EstacionConPedidos() {
    ASSERT_EQ(Ejecutar({kEnviar}).codigo, 0);
    const std::string comando = "sqlite3 '" + (carpeta_.Ruta() / "datos" / "ESTACION.db").string() +
                                "' < '" TOLVANE_FIXTURES_DIR "/estacion_pedidos.sql'";
    ASSERT_EQ(std::system(comando.c_str()), 0);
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

TEST_F(ProgramaPrueba, AyudaYLineaDeComandosIncorrecta) {
  const Ejecucion ayuda = Ejecutar({"--help"});
  EXPECT_EQ(ayuda.codigo, 0);
  EXPECT_NE(ayuda.salida.find("@ParametroAdicional=ENVIAR"), std::string::npos) << ayuda.salida;
  EXPECT_NE(ayuda.salida.find("Exit codes"), std::string::npos) << ayuda.salida;

  const Ejecucion mal = Ejecutar({"--no-existe"});
  EXPECT_EQ(mal.codigo, 2);
  EXPECT_NE(mal.errores.find("--no-existe"), std::string::npos) << mal.errores;
}

TEST_F(ProgramaPrueba, LaVentanaSinPantallaTerminaConUnMensaje) {
  for (const std::vector<std::string>& argumentos :
       {std::vector<std::string>{}, std::vector<std::string>{"@Server=;@DbName=ESTACION;"}}) {
    const Ejecucion ventana = Ejecutar(argumentos, nullptr);
    EXPECT_EQ(ventana.codigo, 3) << argumentos.size() << " argument(s)";
    EXPECT_NE(ventana.errores.find("No hay pantalla"), std::string::npos) << ventana.errores;
    EXPECT_FALSE(std::filesystem::exists(Local("datos"))) << "it connected without need";
  }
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
  static const struct {
    const char* nombre;
    std::vector<std::string> argumentos;
    int codigo;
    const char* enLosErrores;
  } casos[] = {
      {"sin conexión", {"@Server=;@DbName=;@ParametroAdicional=ENVIAR;"}, 4, "No se pudo conectar"},
      {"sin script de descarga", {kRecibir}, 8, "Descargar.cmd"},
      {"sin script de subida", {kEnviar}, 8, "Subir.cmd"},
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
  const std::string comando = "sqlite3 '" +
                              (Raiz().parent_path() / "datos" / "ESTACION.db").string() +
                              "' \"CREATE TRIGGER no_marcar BEFORE UPDATE ON MV_CPTE BEGIN "
                              "SELECT RAISE(ABORT, 'pedidos bloqueados'); END\"";
  ASSERT_EQ(std::system(comando.c_str()), 0);
  const Ejecucion envio = Ejecutar({kEnviar});
  EXPECT_EQ(envio.codigo, 5);
  const std::size_t primera = envio.errores.find("pedidos bloqueados");
  ASSERT_NE(primera, std::string::npos) << envio.errores;
  EXPECT_EQ(envio.errores.find("pedidos bloqueados", primera + 1), std::string::npos)
      << envio.errores;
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

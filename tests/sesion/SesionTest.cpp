#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "components/motores/MotoresReales.h"
#include "components/sqlite/MotorSqlite.h"
#include "components/sqlite/UbicacionBase.h"
#include "sesion/Sesion.h"
#include "support/PlataformaDePrueba.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

class SesionPrueba : public prueba::PruebaConPlataforma {};

// Every message, log and journal line of a run is masked with what its
// session knows; another session's secrets are not this one's.
TEST_F(SesionPrueba, OcultaLasClavesDeSusConexionesYLasQueSeLeDan) {
  Sesion propia(plataforma, MotoresReales());
  propia.Principal().Password = "clave-principal";
  propia.Estadisticas().Password = "clave-estadisticas";
  propia.inicio.CadenaDSN = "DSN=VENTAS; UID=ana; PWD=clave-principal";
  propia.AgregarSecreto("clave-del-login");
  propia.AgregarSecreto("");
  static const struct {
    const char* texto;
    const char* oculto;
  } casos[] = {
      {"falló clave-principal", "falló ****"},
      {"y clave-estadisticas", "y ****"},
      {"el login clave-del-login", "el login ****"},
      {"cadena DSN=VENTAS; UID=ana; PWD=clave-principal", "cadena ****"},
      {"Password=otra;Server=x", "Password=****;Server=x"},
      {"sin nada que ocultar", "sin nada que ocultar"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(propia.Ocultar(caso.texto), caso.oculto) << caso.texto;
  }
  EXPECT_EQ(sesion.Ocultar("falló clave-principal"), "falló clave-principal")
      << "the test's session knows none of them";
}

// Two sessions of one process are two runs: one's transfer does not refuse
// the other's, and what one start-up publishes stays in its session.
TEST_F(SesionPrueba, DosSesionesNoCompartenNada) {
  Sesion una(plataforma, MotoresReales());
  Sesion otra(plataforma, MotoresReales());
  const TurnoDeTransferencia turno(una);
  ASSERT_TRUE(turno);
  EXPECT_FALSE(TurnoDeTransferencia(una)) << "a second transfer of the same session waits";
  EXPECT_TRUE(TurnoDeTransferencia(otra));
  una.inicio.UsuarioLogeado = "ana";
  una.configuracion.Top_Default = "50";
  una.tablaConfiguracion = "ta_configuracion";
  EXPECT_EQ(otra.inicio.UsuarioLogeado, "");
  EXPECT_EQ(otra.configuracion.Top_Default, "");
  EXPECT_EQ(otra.tablaConfiguracion, "");
  EXPECT_NE(&una.Principal(), &otra.Principal());
}

// A session's two connections write one trace, on its platform's
// TOLVANE_TRAZA_SQL, each statement after the other's as sent, and without
// the passwords they connected with; a connection of another session
// (another run) adds nothing of its secrets to it. Real files, read back.
TEST_F(SesionPrueba, SusDosConexionesEscribenUnaTrazaSinSusClaves) {
  CrearEstacion(Os(), "estacion");
  CrearEstacion(Os(), "otra");
  const std::filesystem::path archivo = carpeta.Ruta() / "traza.sql";
  ambiente->variables["TOLVANE_TRAZA_SQL"] = archivo.string();
  Sesion propia(plataforma, MotoresReales());
  propia.Principal().BaseDeDatos = "estacion";
  propia.Principal().Password = "secreta1";
  propia.Estadisticas().BaseDeDatos = "otra";
  propia.Estadisticas().Password = "secreta2";
  ASSERT_TRUE(propia.Principal().Conectar()) << propia.Principal().UltimoError();
  ASSERT_TRUE(propia.Estadisticas().Conectar()) << propia.Estadisticas().UltimoError();
  std::filesystem::remove(archivo);
  propia.Principal().Ejecutar("UPDATE TA_MONEDAS SET Descripcion = 'secreta1'");
  propia.Estadisticas().Ejecutar("UPDATE TA_MONEDAS SET Descripcion = 'secreta2'");
  propia.Principal().Ejecutar("DELETE FROM TA_MENU");
  const std::string estacion = std::filesystem::absolute(ArchivoDeBase(Os(), "estacion")).string();
  const std::string otra = std::filesystem::absolute(ArchivoDeBase(Os(), "otra")).string();
  EXPECT_EQ(prueba::LeerBytes(archivo),
            "-- base: " + estacion + "\nUPDATE TA_MONEDAS SET Descripcion = '****';\n" +
                "-- base: " + otra + "\nUPDATE TA_MONEDAS SET Descripcion = '****';\n" +
                "-- base: " + estacion + "\nDELETE FROM TA_MENU;\n");
  EXPECT_EQ(propia.Principal().Traza().get(), propia.Estadisticas().Traza().get());
  EXPECT_EQ(propia.Principal().Traza().get(), &propia.Traza());
  Sesion ajena(plataforma, MotoresReales());
  EXPECT_NE(ajena.Principal().Traza(), propia.Principal().Traza());
}

// A connection opens only the backends it was given.
TEST_F(SesionPrueba, SinMotoresUnaConexionNoAbreNada) {
  CrearEstacion(Os(), "estacion");
  Enlace enlace(plataforma, FabricaMotor());
  enlace.BaseDeDatos = "estacion";
  EXPECT_FALSE(enlace.Conectar());
  EXPECT_EQ(enlace.UltimoError(), "No hay motores de base de datos instalados");
}

}  // namespace
}  // namespace tolvane

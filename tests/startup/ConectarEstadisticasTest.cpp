/*
 * Checks ConectarEstadisticas, which opens the session's statistics connection and sets
 * inicio.TimeOutComandos from that database's timeout key. SetUp creates the station database and
 * connects the main connection, which must stay open. The cases cover parsing the stored value,
 * the row written when the value is missing or bad, a second call, a file that is not a database,
 * and the password taken from the environment. No case may show a dialog.
 */
#include <gtest/gtest.h>

#include "PruebaDeInicio.h"
#include "components/conexion/Enlace.h"
#include "components/sqlite/MotorSqlite.h"
#include "config/TablaConfiguracion.h"
#include "startup/ConectarEstadisticas.h"

namespace tolvane {
namespace {

// This is the name of the statistics database. It is also expected as that connection's user and
// default password.
constexpr const char* kEstadisticas = "KT_JWHLTTUEHPMD";

class ConectarEstadisticasTest : public prueba::PruebaDeInicio {
 protected:
  // The main connection must be open before every test. The ASSERT stops the test if it is not.
  void SetUp() override {
    CrearEstacion(Os(), "ESTACION");
    sesion.Principal().BaseDeDatos = "ESTACION";
    sesion.Principal().Usuario = "vendedor1";
    ASSERT_TRUE(sesion.Principal().Conectar()) << sesion.Principal().UltimoError();
  }

  // Reads back the value through the 'TIMEOUT' key, while the cases insert it as 'TimeOut'.
  std::string ValorGuardado() const {
    return Consultar(kEstadisticas, "SELECT Valor FROM ta_configuracion WHERE Clave = 'TIMEOUT'");
  }
};

// A missing value, a non-number or zero falls back to 360 and the key is stored as "0". Text after
// a leading number is kept as it is. Halves round to even, and 40000 falls back to 360 without
// rewriting the key.
TEST_F(ConectarEstadisticasTest, ElTiempoDeEsperaSaleDeLaClaveTimeOut) {
  static const struct {
    const char* caso;
    const char* guardado;  // nullptr: no key
    std::int16_t tiempo;
    const char* queda;  // the key's value afterwards
  } casos[] = {
      {"un número", "90", 90, "90"},
      {"falta la clave", nullptr, 360, "0"},
      {"no es un número", "abc", 360, "0"},
      {"cero", "0", 360, "0"},
      {"número al principio", " 45 segundos", 45, " 45 segundos"},
      {"medio hacia el par de abajo", "90.5", 90, "90.5"},
      {"medio hacia el par de arriba", "91.5", 92, "91.5"},
      {"el mayor que cabe", "32767", 32767, "32767"},
      {"no cabe en 16 bits", "40000", 360, "40000"},
  };
  for (const auto& caso : casos) {
    // The table is emptied for each case so that the previous case's row cannot carry over.
    EnBase(kEstadisticas, "DELETE FROM ta_configuracion");
    if (caso.guardado != nullptr) {
      EnBase(kEstadisticas, "INSERT INTO ta_configuracion (Clave, Valor) VALUES ('TimeOut', " +
                                prueba::Literal(caso.guardado) + ")");
    }
    sesion.tablaConfiguracion.clear();
    // Starting from 7 shows that every case assigns the timeout, even when it falls back.
    sesion.inicio.TimeOutComandos = 7;

    ConectarEstadisticas(sesion);
    EXPECT_TRUE(sesion.Estadisticas().Conectado()) << caso.caso;
    EXPECT_EQ(sesion.inicio.TimeOutComandos, caso.tiempo) << caso.caso;
    EXPECT_EQ(ValorGuardado(), caso.queda) << caso.caso;
  }
  // The last case inserted its row with no group, and ConectarEstadisticas did not rewrite it.
  EXPECT_EQ(Contar(kEstadisticas, "ta_configuracion WHERE Grupo = 'BaseDeDatos'"), 0)
      << "the last case wrote nothing";
  EXPECT_TRUE(dialogos->mostrados.empty());
}

TEST_F(ConectarEstadisticasTest, LaClaveQueSeGrabaVaAlGrupoBaseDeDatos) {
  // With the key missing, exactly one row is written: value "0", group BaseDeDatos,
  // PoliticaNegocio 0.
  ConectarEstadisticas(sesion);
  EXPECT_EQ(Contar(kEstadisticas,
                   "ta_configuracion WHERE Clave = 'TIMEOUT' AND Valor = '0' AND Grupo = "
                   "'BaseDeDatos' AND PoliticaNegocio = 0"),
            1);
}

TEST_F(ConectarEstadisticasTest, UnaSegundaVezCierraLaConexionAnteriorYAbreOtra) {
  ConectarEstadisticas(sesion);
  ASSERT_TRUE(sesion.Estadisticas().Conectado());
  // The stored value is changed between the two calls. The second call must read it again.
  EnBase(kEstadisticas, "UPDATE ta_configuracion SET Valor = '75' WHERE Clave = 'TIMEOUT'");
  ConectarEstadisticas(sesion);
  EXPECT_TRUE(sesion.Estadisticas().Conectado());
  EXPECT_EQ(sesion.Estadisticas().BaseDeDatos, kEstadisticas);
  EXPECT_EQ(sesion.inicio.TimeOutComandos, 75);
}

TEST_F(ConectarEstadisticasTest, SinBaseDeEstadisticasQuedan360YNoSeInformaNada) {
  // A file that is not a database where the statistics database should be.
  prueba::EscribirBytes(carpeta.Ruta() / "datos" / "KT_JWHLTTUEHPMD.db", std::string(4096, 'Z'));
  ConectarEstadisticas(sesion);
  EXPECT_FALSE(sesion.Estadisticas().Conectado());
  // A failed connection still leaves the timeout at 360, and no dialog is shown.
  EXPECT_EQ(sesion.inicio.TimeOutComandos, 360);
  EXPECT_TRUE(sesion.Principal().Conectado()) << "the main connection is never closed";
  EXPECT_TRUE(dialogos->mostrados.empty());
}

TEST_F(ConectarEstadisticasTest, LaContrasenaDeLaEstadisticaEsUnAjuste) {
  ConectarEstadisticas(sesion);
  EXPECT_EQ(sesion.Estadisticas().Usuario, kEstadisticas);
  EXPECT_EQ(sesion.Estadisticas().Password, kEstadisticas) << "the suite's value by default";
  // The environment variable replaces the default password on the next call.
  ambiente->variables["TOLVANE_CLAVE_ESTADISTICAS"] = "otra-clave";
  ConectarEstadisticas(sesion);
  EXPECT_EQ(sesion.Estadisticas().Password, "otra-clave");
  EXPECT_TRUE(sesion.Estadisticas().Conectado()) << "the embedded database has no logins";
}

}  // namespace
}  // namespace tolvane

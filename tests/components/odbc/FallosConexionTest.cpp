// What goes wrong on the way to a database through ODBC: a driver that is not
// installed, a refused login, a server out of reach, a file that is not
// there, a link lost between two calls, a statement past its time-out. Each
// ends in a clear error with the driver's words and never the password, and
// nothing waits longer than the time-out. Failures of a server are played by
// the stand-in driver of tests/odbc/driver (no SQL Server runs here), those
// of a file by the real SQLite ODBC driver.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FuentesOdbc.h"
#include "base/ErrorEjecucion.h"
#include "components/conexion/Enlace.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

class FallosConexionTest : public prueba::PruebaConPlataforma {
 protected:
  // The connection failed clearly: not connected, no engine, and the
  // message holds `palabras` and not the password.
  void EsperarFallo(const std::string& caso, const std::vector<std::string>& palabras) {
    SCOPED_TRACE(caso);
    EXPECT_FALSE(sesion.Principal().Conectado());
    EXPECT_EQ(sesion.Principal().Motor(), "");
    for (const std::string& palabra : palabras) {
      EXPECT_NE(sesion.Principal().UltimoError().find(palabra), std::string::npos)
          << palabra << " in: " << sesion.Principal().UltimoError();
    }
    EXPECT_EQ(sesion.Principal().UltimoError().find("secreta"), std::string::npos)
        << sesion.Principal().UltimoError();
  }
};

TEST_F(FallosConexionTest, UnControladorQueNoEstaInstalado) {
  prueba::ConfiguracionOdbc();
  ambiente->variables["TOLVANE_ODBC_DRIVER"] = "ODBC Driver 18 for SQL Server";
  sesion.Principal().Servidor = "SRV01";
  sesion.Principal().Usuario = "sa";
  sesion.Principal().Password = "secreta";
  EXPECT_FALSE(sesion.Principal().Conectar());
  EsperarFallo("driver missing",
               {"ODBC Driver 18 for SQL Server", "PWD=****", "odbcinst.ini", "Driver Manager"});
}

TEST_F(FallosConexionTest, UnServidorQueRechazaONoResponde) {
  const struct {
    const char* caso;
    const char* guion;
    std::vector<std::string> palabras;
  } casos[] = {
      {"a wrong password: SQL Server's login failure",
       "CLAVE otra\n",
       {"Login failed for user 'sa'", "PWD=****"}},
      {"a server out of reach, with a driver that repeats the connection string",
       "RECHAZO 08001 0 [FreeTDS][SQL Server]Unable to connect to data source "
       "(SERVER=SRV01;UID=sa;PWD=secreta)\n",
       {"Unable to connect", "PWD=****"}},
  };
  for (const auto& caso : casos) {
    const prueba::ServidorDePrueba servidor(carpeta.Ruta(), *ambiente, caso.guion);
    EXPECT_FALSE(servidor.Conectar(sesion.Principal()));
    EsperarFallo(caso.caso, caso.palabras);
  }
}

TEST_F(FallosConexionTest, UnArchivoSqliteEnUnaCarpetaQueNoExiste) {
  const auto archivo = carpeta.Ruta() / "no-existe" / "estacion.db";
  sesion.Principal().Password = "secreta";
  EXPECT_FALSE(sesion.Principal().Conectar(prueba::CadenaSqlite(archivo) + ";PWD=secreta"));
  EsperarFallo("missing folder", {"estacion.db", "PWD=****"});
  EXPECT_FALSE(std::filesystem::exists(archivo));
}

TEST_F(FallosConexionTest, UnEnlaceQueSeCortaEntreDosLlamadas) {
  const prueba::ServidorDePrueba servidor(carpeta.Ruta(), *ambiente,
                                          "LOTE\nRESULTADO EXITO filas=1\nRESULTADO CORTE\n");
  ASSERT_TRUE(servidor.Conectar(sesion.Principal())) << sesion.Principal().UltimoError();
  sesion.Principal().Ejecutar(
      "UPDATE TA_MONEDAS SET Descripcion = 'a'\r\nUPDATE TA_MONEDAS SET Codigo = 'b'");
  ASSERT_EQ(sesion.Principal().conexion().Errors().Count(), 1) << "lost in the middle of the batch";
  EXPECT_EQ(sesion.Principal().conexion().Errors().Item(0).SQLState, "08S01");

  try {
    sesion.Principal().Ejecutar("UPDATE TA_MONEDAS SET Descripcion = 'c'");
    ADD_FAILURE() << "a batch that cannot reach the server raises";
  } catch (const ErrorEjecucion& error) {
    EXPECT_NE(error.Descripcion().find("Communication link failure"), std::string::npos)
        << error.Descripcion();
    EXPECT_EQ(error.Numero(), nro_error::kFalloGeneral);
  }
  Recordset rs;
  EXPECT_THROW(sesion.Principal().AbrirRecordset("SELECT * FROM TA_MONEDAS", rs), ErrorEjecucion);
  EXPECT_EQ(sesion.Principal().conexion().Errors().Item(0).SQLState, "08S01");
}

TEST_F(FallosConexionTest, UnaSentenciaQuePasaSuTiempoSeCortaAlTiempo) {
  // The statement would run half a minute; the command time-out is 1 s.
  const prueba::ServidorDePrueba servidor(carpeta.Ruta(), *ambiente,
                                          "LOTE\nRESULTADO ESPERA 30\nRESULTADO EXITO filas=1\n");
  ASSERT_TRUE(servidor.Conectar(sesion.Principal())) << sesion.Principal().UltimoError();
  sesion.Principal().conexion().CommandTimeout(1);
  sesion.Principal().Ejecutar(
      "WAITFOR DELAY '00:00:30'\r\nUPDATE TA_MONEDAS SET Descripcion = 'a'");
  const Errores& errores = sesion.Principal().conexion().Errors();
  ASSERT_EQ(errores.Count(), 1);
  EXPECT_EQ(errores.Item(0).SQLState, "HYT00");
  EXPECT_EQ(errores.Item(0).Number, nro_error::kTiempoAgotado);
}

}  // namespace
}  // namespace tolvane

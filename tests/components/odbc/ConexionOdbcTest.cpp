// How the connection reaches a server through ODBC: which driver and string,
// and what the command time-out, default database, isolation level and
// transactions become on the driver. SQL Server and Oracle cannot run here;
// the stand-in driver of tests/odbc/driver plays them and logs what reached it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FuentesOdbc.h"
#include "base/ErrorEjecucion.h"
#include "components/conexion/Enlace.h"
#include "components/sqlite/MotorSqlite.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

class ConexionOdbcTest : public prueba::PruebaConPlataforma {
 protected:
  // Matches one whole line of the server's log, at any position.
  static bool Registrado(const prueba::ServidorDePrueba& servidor, const std::string& linea) {
    const std::vector<std::string> registro = servidor.Registro();
    return std::find(registro.begin(), registro.end(), linea) != registro.end();
  }
};

TEST_F(ConexionOdbcTest, UnServidorVaAlControladorOAlDsnDeLosAjustes) {
  // Every expected connection line ends with the GUION attribute, which names the script file in
  // the test folder.
  const std::string guion = "GUION=" + prueba::RutaDelAnfitrion(carpeta.Ruta() / "guion.txt");
  // Driver names reach the connection string between braces.
  const std::string driver = "{" + std::string(prueba::kDriverServidor) + "}";
  const struct {
    const char* caso;
    const char* dsn;
    std::string conexion;
  } casos[] = {
      {"a driver", nullptr,
       "CONECTAR DRIVER=" + driver + ";SERVER=SRV01;DATABASE=VENTAS;UID=sa;PWD=secreta;" + guion},
      {"a DSN of odbc.ini, which names the server", prueba::kDsnServidor.data(),
       "CONECTAR DSN=" + std::string(prueba::kDsnServidor) +
           ";DATABASE=VENTAS;UID=sa;PWD=secreta;" + guion},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    // Each case gets its own server, so its log starts with this connection.
    const prueba::ServidorDePrueba servidor(carpeta.Ruta(), *ambiente, "");
    // With a DSN set, DSN= replaces DRIVER= and SERVER=, while database, user and password stay.
    if (caso.dsn != nullptr) ambiente->variables["TOLVANE_ODBC_DSN"] = caso.dsn;
    ASSERT_TRUE(servidor.Conectar(sesion.Principal())) << sesion.Principal().UltimoError();
    EXPECT_EQ(sesion.Principal().Motor(), "SQL Server");
    ASSERT_FALSE(servidor.Registro().empty());
    // The first log line is the connection string as the driver received it.
    EXPECT_EQ(servidor.Registro().front(), caso.conexion);
    EXPECT_TRUE(Registrado(servidor, "ATRIBUTO LOGIN_TIMEOUT 30"))
        << "the login waits as long as a command";
    // Closing lets the next case connect again from scratch.
    sesion.Principal().conexion().Close();
  }
}

TEST_F(ConexionOdbcTest, TiempoBaseYAislamientoActuanEnElServidor) {
  // The script answers two batches, one for each time-out setting below.
  const prueba::ServidorDePrueba servidor(carpeta.Ruta(), *ambiente,
                                          "LOTE\nRESULTADO EXITO\nLOTE\nRESULTADO EXITO\n");
  ASSERT_TRUE(servidor.Conectar(sesion.Principal())) << sesion.Principal().UltimoError();
  Conexion& conexion = sesion.Principal().conexion();
  // A time-out is logged when a statement runs, so each setting is followed by one run.
  conexion.CommandTimeout(90);
  sesion.Principal().Ejecutar("UPDATE TA_MONEDAS SET Descripcion = 'Pesos'");
  conexion.CommandTimeout(0);
  sesion.Principal().Ejecutar("UPDATE TA_MONEDAS SET Descripcion = 'Pesos'");
  conexion.DefaultDatabase("VENTAS");
  // Level 256 reaches the driver as level 1.
  conexion.IsolationLevel(256);

  EXPECT_TRUE(Registrado(servidor, "TIEMPO 90"));
  EXPECT_TRUE(Registrado(servidor, "TIEMPO 3600")) << "0 is an hour, never forever";
  EXPECT_TRUE(Registrado(servidor, "ATRIBUTO CURRENT_CATALOG VENTAS"));
  EXPECT_TRUE(Registrado(servidor, "ATRIBUTO TXN_ISOLATION 1")) << "SQL_TXN_READ_UNCOMMITTED";
}

TEST_F(ConexionOdbcTest, LaCadenaDeOracleDelArranqueVaAlControladorDeOracle) {
  // Oracle runs one statement per call, has no READ UNCOMMITTED and no
  // catalogs per connection.
  const prueba::ServidorDePrueba servidor(
      carpeta.Ruta(), *ambiente,
      "DBMS Oracle\nNIVELES 2 8\nSIN_CATALOGOS\n"
      "LOTE\nRESULTADO EXITO filas=1\n"
      "LOTE\nRESULTADO ERROR\nDIAG 23000 1 [Oracle][ODBC][Ora]ORA-00001: unique constraint "
      "(VENTAS.PK_TA_MONEDAS) violated\n"
      "LOTE\nRESULTADO EXITO filas=1\n");
  // The Oracle driver variable names the test driver, and removing the general one shows the
  // Oracle choice alone decides the driver.
  ambiente->variables["TOLVANE_ODBC_ORACLE"] = std::string(prueba::kDriverServidor);
  ambiente->variables.erase("TOLVANE_ODBC_DRIVER");
  // These properties are set, yet the expected string takes DBQ from the provider string's Data
  // Source and has no SERVER.
  sesion.Principal().Servidor = "SRV01";
  sesion.Principal().BaseDeDatos = "VENTAS";
  ASSERT_TRUE(sesion.Principal().Conectar(
      "Provider=OraOLEDB.Oracle.1;Data Source=VENTAS;User Id=vendedor1;Password=clave;"))
      << sesion.Principal().UltimoError();
  EXPECT_EQ(sesion.Principal().Motor(), "Oracle");
  EXPECT_EQ(sesion.Principal().ObtenerProveedor(), "OraOLEDB.Oracle.1")
      << "the statistics connection copies it and goes to Oracle too";
  EXPECT_EQ(servidor.Registro().front(),
            "CONECTAR DRIVER={" + std::string(prueba::kDriverServidor) +
                "};DBQ=VENTAS;UID=vendedor1;PWD=clave;GUION=" +
                prueba::RutaDelAnfitrion(carpeta.Ruta() / "guion.txt"));

  sesion.Principal().conexion().IsolationLevel(256);
  EXPECT_TRUE(Registrado(servidor, "ATRIBUTO TXN_ISOLATION 2"))
      << "read committed, the next stricter level";
  // Without catalogs, only the data source name is accepted, in any letter case, and any other
  // name throws.
  EXPECT_NO_THROW(sesion.Principal().conexion().DefaultDatabase("ventas"))
      << "the data source itself";
  EXPECT_THROW(sesion.Principal().conexion().DefaultDatabase("OTRA"), ErrorEjecucion);

  // Statements are split on "\r" and blank lines are skipped. BEGIN TRANSACTION is not sent as a
  // statement; the expected log shows autocommit turned off instead. Each INSERT runs as its own
  // call, so the failing second one does not stop the third.
  sesion.Principal().Ejecutar(
      "BEGIN TRANSACTION \r\r\rINSERT INTO TA_MONEDAS (Codigo) VALUES ('2')\r"
      "INSERT INTO TA_MONEDAS (Codigo) VALUES ('1')\rINSERT INTO TA_MONEDAS (Codigo) VALUES "
      "('3')\r");
  const Errores& errores = sesion.Principal().conexion().Errors();
  ASSERT_EQ(errores.Count(), 1) << "the statement after the failing one still ran";
  EXPECT_EQ(errores.Item(0).NativeError, 1);
  // SQLSTATE 23000 maps to kViolacionIntegridad, and NativeError keeps the driver's own code.
  EXPECT_EQ(errores.Item(0).Number, nro_error::kViolacionIntegridad);
  sesion.Principal().Ejecutar("COMMIT TRANSACTION");
  // The COMMIT run finished without errors, so no error is left from it.
  EXPECT_EQ(sesion.Principal().conexion().Errors().Count(), 0);

  // Only autocommit, statement and transaction-end lines are kept, so their order can be compared.
  std::vector<std::string> transaccion;
  for (const std::string& linea : servidor.Registro()) {
    if (linea.starts_with("EJECUTAR") || linea.starts_with("FIN_TRANSACCION") ||
        linea.starts_with("ATRIBUTO AUTOCOMMIT")) {
      transaccion.push_back(linea);
    }
  }
  // COMMIT ends the transaction through the driver and then turns autocommit back on.
  EXPECT_EQ(transaccion, (std::vector<std::string>{
                             "ATRIBUTO AUTOCOMMIT 0",
                             "EJECUTAR INSERT INTO TA_MONEDAS (Codigo) VALUES ('2')",
                             "EJECUTAR INSERT INTO TA_MONEDAS (Codigo) VALUES ('1')",
                             "EJECUTAR INSERT INTO TA_MONEDAS (Codigo) VALUES ('3')",
                             "FIN_TRANSACCION COMMIT",
                             "ATRIBUTO AUTOCOMMIT 1",
                         }));
}

TEST_F(ConexionOdbcTest, UnDsnDeOdbcIniLlegaALaBaseSqlite) {
  {
    // Setup opens the file through a second Enlace on the embedded backend, which creates the
    // schema, and writes one row. The block limits that Enlace to the setup.
    Enlace creadora =
        prueba::OtraConexion(sesion);  // the embedded backend gives the file its schema
    CrearEstacion(Os(), prueba::ArchivoDsn().string());
    creadora.BaseDeDatos = prueba::ArchivoDsn().string();
    ASSERT_TRUE(creadora.Conectar()) << creadora.UltimoError();
    creadora.Ejecutar("INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos')");
  }
  sesion.Principal().BaseDeDatos = "dsn";
  // The DSN connection must reach the same file, which the engine name and the row read below
  // confirm.
  ASSERT_TRUE(sesion.Principal().Conectar("DSN=" + std::string(prueba::kDsnSqlite)))
      << sesion.Principal().UltimoError();
  EXPECT_EQ(sesion.Principal().Motor(), "SQLite");
  EXPECT_EQ(sesion.Principal().ObtenerDato("TA_MONEDAS", "1", "Descripcion", "Codigo", 8, ""),
            Valor("Pesos"));
  // Closed before the file is removed, so no later test finds it.
  sesion.Principal().conexion().Close();
  std::filesystem::remove(prueba::ArchivoDsn());
}

}  // namespace
}  // namespace tolvane

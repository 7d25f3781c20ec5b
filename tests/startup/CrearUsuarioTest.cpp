// Provisioning of the suite's logins. SQL Server and Oracle cannot run here:
// these tests talk to ServidorSimulado, which records what would reach the
// server and answers the login statement as SQL Server does.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <sstream>

#include "PruebaDeInicio.h"
#include "ServidorSimulado.h"
#include "components/conexion/Enlace.h"
#include "components/sqlite/MotorSqlite.h"
#include "startup/ConectarEstadisticas.h"
#include "startup/CrearUsuario.h"
#include "startup/SentenciasProvision.h"

namespace tolvane {
namespace {

// Passed by Crear as the database, the login and the password alike.
constexpr const char* kKt = "KT_JWHLTTUEHPMD";

// Batches are compared as exact text, so spacing such as the two spaces after EXEC must match.
const std::string kLogin =
    "EXEC  sp_addlogin N'KT_JWHLTTUEHPMD', 'KT_JWHLTTUEHPMD', 'KT_JWHLTTUEHPMD','Spanish'";
// Seven role grants sent as a single batch, each with a leading space, including the extra space
// before setupadmin.
const std::string kRolesServidor =
    " EXEC sp_addsrvrolemember N'KT_JWHLTTUEHPMD', sysadmin"
    " EXEC sp_addsrvrolemember N'KT_JWHLTTUEHPMD', securityadmin"
    " EXEC sp_addsrvrolemember N'KT_JWHLTTUEHPMD', serveradmin"
    " EXEC sp_addsrvrolemember N'KT_JWHLTTUEHPMD',  setupadmin"
    " EXEC sp_addsrvrolemember N'KT_JWHLTTUEHPMD', processadmin"
    " EXEC sp_addsrvrolemember N'KT_JWHLTTUEHPMD', diskadmin"
    " EXEC sp_addsrvrolemember N'KT_JWHLTTUEHPMD', dbcreator";
const std::string kAcceso =
    " EXEC sp_grantdbaccess @loginame = 'KT_JWHLTTUEHPMD' , @name_in_db ='KT_JWHLTTUEHPMD'";
// Seven database role grants, also sent as a single batch after kAcceso.
const std::string kRolesBase =
    " EXEC sp_addrolemember N'db_accessadmin', N'KT_JWHLTTUEHPMD'"
    " EXEC sp_addrolemember N'db_backupoperator', N'KT_JWHLTTUEHPMD'"
    " EXEC sp_addrolemember N'db_datareader', N'KT_JWHLTTUEHPMD'"
    " EXEC sp_addrolemember N'db_datawriter', N'KT_JWHLTTUEHPMD'"
    " EXEC sp_addrolemember N'db_ddladmin', N'KT_JWHLTTUEHPMD'"
    " EXEC sp_addrolemember N'db_owner', N'KT_JWHLTTUEHPMD'"
    " EXEC sp_addrolemember N'db_securityadmin', N'KT_JWHLTTUEHPMD'";

class CrearUsuarioTest : public prueba::PruebaDeInicio {
 protected:
  // The main connection goes to an embedded station named VENTAS under the server name SRV01. An
  // assertion failure here stops the test before it runs.
  void SetUp() override {
    sesion.inicio.AppDir = carpetaApp.string() + "\\";
    sesion.Principal().Servidor = "SRV01";
    CrearEstacion(Os(), "VENTAS");
    sesion.Principal().BaseDeDatos = "VENTAS";
    ASSERT_TRUE(sesion.Principal().Conectar()) << sesion.Principal().UltimoError();
  }

  void Crear() { CrearUsuario(sesion, kKt, kKt, kKt); }
  // The batches the simulated server received, in the order they were sent. It is returned by
  // reference so that a test can clear it between cases.
  std::vector<std::string>& Lotes() { return servidor.estado().lotes; }
  // Where CDB7.SQL lands when TEMP does not name a usable folder.
  std::filesystem::path Guion() const { return carpeta.Ruta() / "tmp" / "CDB7.SQL"; }

  prueba::ServidorSimulado servidor{sesion};
};

TEST_F(CrearUsuarioTest, LaPrimeraVezCreaElLoginConSusRoles) {
  Crear();
  EXPECT_EQ(Lotes(), (std::vector<std::string>{kLogin, kRolesServidor, kAcceso, kRolesBase}));
  EXPECT_TRUE(dialogos->mostrados.empty());
}

TEST_F(CrearUsuarioTest, UnLoginExistenteTerminaTrasLaPrimeraSentencia) {
  // With 15025 as the login statement's native error, none of the three role batches is sent.
  servidor.estado().nativoDelLogin = 15025;
  Crear();
  EXPECT_EQ(Lotes(), std::vector<std::string>{kLogin});
}

TEST_F(CrearUsuarioTest, UnaClaveQueLaPoliticaRechazaSeAvisaYSigue) {
  // With 15116, the server's text, CR LF and a request to change the password are shown once under
  // the title tolvane. After that, all four batches are still sent.
  servidor.estado().nativoDelLogin = 15116;
  Crear();
  ASSERT_EQ(dialogos->mostrados.size(), 1u);
  EXPECT_EQ(dialogos->mostrados[0].texto,
            "Password validation failed. The password does not meet the operating system policy "
            "requirements because it is too short.\r\nDebe cambiar la contraseña del Usuario "
            "KT_JWHLTTUEHPMD para que cumpla con las directivas de Windows.");
  EXPECT_EQ(dialogos->mostrados[0].estilo, 0);
  EXPECT_EQ(dialogos->mostrados[0].titulo, "tolvane");
  EXPECT_EQ(Lotes(), (std::vector<std::string>{kLogin, kRolesServidor, kAcceso, kRolesBase}))
      << "the roles are still sent";
}

TEST_F(CrearUsuarioTest, SinLaBaseDeEstadisticasEscribeElGuionYApuntaCnnAuxAElla) {
  // With 15010, a script that creates the database is written and the statistics connection is
  // opened. The tcp/ prefix and the :1433 port are dropped from the server that connection gets.
  servidor.estado().nativoDelLogin = 15010;
  sesion.Principal().Servidor = "tcp/SRV01:1433";
  prueba::EscribirBytes(carpetaApp / "completoqxe.sql", "-- completo\r\n");
  // The password in the script comes from this variable, not from the kKt passed to CrearUsuario,
  // and its apostrophe is doubled there.
  ambiente->variables["TOLVANE_CLAVE_ESTADISTICAS"] = "Cl4ve'Est";
  Crear();

  const std::string kt = "N'KT_JWHLTTUEHPMD'";
  std::ostringstream esperado;
  // The first three lines end in CR CR LF and the rest in CR LF. The sp_addlogin in the script has
  // no language argument, unlike kLogin.
  esperado << "Create Database KT_JWHLTTUEHPMD COLLATE Latin1_General_CI_AI \r\r\n"
           << "GO\r\r\n"
           << "USE KT_JWHLTTUEHPMD\r\r\n"
           << "EXEC  sp_addlogin " << kt << ", 'Cl4ve''Est', 'KT_JWHLTTUEHPMD'\r\n";
  for (const char* rol : {", sysadmin", ", securityadmin", ", serveradmin", ",  setupadmin",
                          ", processadmin", ", diskadmin", ", dbcreator"}) {
    esperado << "EXEC sp_addsrvrolemember " << kt << rol << "\r\n";
  }
  esperado << "EXEC sp_grantdbaccess @loginame = 'KT_JWHLTTUEHPMD' , @name_in_db "
              "='KT_JWHLTTUEHPMD'\r\n";
  for (const char* rol : {"db_accessadmin", "db_backupoperator", "db_datareader", "db_datawriter",
                          "db_ddladmin", "db_owner", "db_securityadmin"}) {
    esperado << "EXEC sp_addrolemember N'" << rol << "', " << kt << "\r\n";
  }
  EXPECT_EQ(prueba::LeerBytes(Guion()), esperado.str());
#ifndef _WIN32  // owner-only by its DACL on Windows, tested in tests/os
  struct stat info {};
  ASSERT_EQ(::stat(Guion().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "the script holds the password";
#endif

  ASSERT_TRUE(sesion.Estadisticas().Conectado());
  // The newest recorded connection is the statistics one. It carries the password as written, with
  // a single apostrophe.
  const DatosConexion& aux = servidor.estado().conexiones.back();
  EXPECT_EQ(aux.servidor, "SRV01");
  EXPECT_EQ(aux.baseDeDatos, kKt);
  EXPECT_EQ(aux.usuario, kKt);
  EXPECT_EQ(aux.password, "Cl4ve'Est");
  EXPECT_EQ(servidor.estado().basesPorDefecto, std::vector<std::string>{kKt});
  EXPECT_EQ(Lotes().size(), 4u) << "the roles follow on Cnn";
}

TEST_F(CrearUsuarioTest, SinElGuionCompletoAvisaYNoTocaNada) {
  // No completoqxe.sql exists in the application folder here. One notice is shown, no script is
  // written, the statistics connection stays unset, and the four batches still go out.
  servidor.estado().nativoDelLogin = 15010;
  Crear();
  ASSERT_EQ(dialogos->mostrados.size(), 1u);
  const std::string& texto = dialogos->mostrados[0].texto;
  EXPECT_TRUE(texto.starts_with("No se encuentra el archivo ")) << texto;
  EXPECT_TRUE(texto.ends_with("completoqxe.sql, Por favor, ingrese la ruta donde se encuentra! "))
      << texto;
  EXPECT_FALSE(std::filesystem::exists(Guion()));
  EXPECT_FALSE(sesion.Estadisticas().Conectado());
  EXPECT_TRUE(sesion.Estadisticas().BaseDeDatos.empty());
  EXPECT_EQ(Lotes().size(), 4u);
}

TEST_F(CrearUsuarioTest, ElGuionVaATempOALaCarpetaTemporal) {
  servidor.estado().nativoDelLogin = 15010;
  prueba::EscribirBytes(carpetaApp / "completoqxe.sql", "");
  const auto temp = carpeta.Ruta() / "temp";
  std::filesystem::create_directories(temp);
  ambiente->variables["TEMP"] = temp.string();
  Crear();
  EXPECT_TRUE(std::filesystem::exists(temp / "CDB7.SQL"));
  EXPECT_FALSE(std::filesystem::exists(Guion()));

  // A TEMP made only of blanks counts as unset, so the script falls back to Guion().
  ambiente->variables["TEMP"] = "  ";
  Crear();
  EXPECT_TRUE(std::filesystem::exists(Guion()));
}

TEST_F(CrearUsuarioTest, EnOracleUnSoloTextoDe75LineasVaACnn) {
  servidor.estado().motor = "Oracle";
  sesion.Principal().Proveedor = "OraOLEDB.Oracle.1";
  Enlace otra = prueba::OtraConexion(sesion);
  // The login name KTU and a password with a double quote. The double quote is doubled inside the
  // quoted identifier on the first line.
  CrearUsuario(sesion, kKt, "KTU", "cl\"ave", &otra);
  ASSERT_EQ(Lotes().size(), 1u);
  std::vector<std::string> lineas;
  std::string texto = Lotes()[0];
  // Cuts off one line per CR LF. Whatever is left after the last one must be empty, which proves
  // the final line is terminated as well.
  for (std::size_t fin; (fin = texto.find("\r\n")) != std::string::npos; texto.erase(0, fin + 2)) {
    lineas.push_back(texto.substr(0, fin));
  }
  EXPECT_TRUE(texto.empty()) << "every line ends with CR LF";
  ASSERT_EQ(lineas.size(), 75u);
  EXPECT_EQ(lineas[0], "CREATE USER KTU IDENTIFIED BY \"cl\"\"ave\"");
  EXPECT_EQ(lineas[1], " DEFAULT TABLESPACE USERS");
  EXPECT_EQ(lineas[4], " ACCOUNT UNLOCK");
  EXPECT_EQ(lineas[5], " GRANT DBA TO KTU WITH ADMIN OPTION");
  EXPECT_EQ(lineas[8], " GRANT \"CONNECT\" TO KTU WITH ADMIN OPTION");
  EXPECT_EQ(lineas[10], " GRANT \"RESOURCE\" TO KTU WITH ADMIN OPTION");
  EXPECT_EQ(lineas[37], " GRANT GATHER_SYSTEM_STATISTICS TO KTU WITH ADMIN OPTION");
  EXPECT_EQ(lineas[38], " ALTER USER KTU DEFAULT ROLE DBA,\"CONNECT\"");
  EXPECT_EQ(lineas[39], " GRANT UNLIMITED TABLESPACE TO KTU WITH ADMIN OPTION");
  EXPECT_EQ(lineas[40], " GRANT EXECUTE ON CTXSYS.CTX_VALIDATE TO KTU WITH GRANT OPTION");
  EXPECT_EQ(lineas[74], " GRANT EXECUTE ON XDB.XDB_DATASTORE_PROC TO KTU WITH GRANT OPTION");
  // The extra connection handed in stays unconnected; the single batch goes to the main
  // connection.
  EXPECT_FALSE(otra.Conectado());
}

TEST_F(CrearUsuarioTest, UnaClaveConApostrofosNoCambiaLaSentencia) {
  // Every apostrophe is doubled, so the injected text stays inside the string literals of the
  // first and third batches.
  CrearUsuario(sesion, kKt, "it's", "x', 'master'; DROP LOGIN sa; --");
  ASSERT_FALSE(Lotes().empty());
  EXPECT_EQ(Lotes()[0],
            "EXEC  sp_addlogin N'it''s', 'x'', ''master''; DROP LOGIN sa; --', "
            "'KT_JWHLTTUEHPMD','Spanish'");
  EXPECT_EQ(Lotes()[2], " EXEC sp_grantdbaccess @loginame = 'it''s' , @name_in_db ='it''s'");
}

TEST_F(CrearUsuarioTest, LosErroresDeComandoSeSaltanYLosDemasSePreguntan) {
  static const struct {
    const char* caso;
    std::int32_t error;
    int respuesta;  // 0: no question expected
    std::size_t lotes;
  } casos[] = {
      {"error en el texto del comando", nro_error::kErrorEnComando, 0, 4},
      {"Reintentar", nro_error::kErrorEntradaSalida, 4, 5},
      {"Ignorar", nro_error::kErrorEntradaSalida, 5, 4},
      {"Abortar", nro_error::kErrorEntradaSalida, 3, 1},
  };
  for (const auto& caso : casos) {
    // The fixture is shared by every case, so the batches and dialogs are cleared and one failure
    // is armed again on each pass.
    Lotes().clear();
    dialogos->mostrados.clear();
    servidor.estado().errorAlEjecutar = caso.error;
    servidor.estado().fallos = 1;
    // Answers 3, 4 and 5 are the Abortar, Reintentar and Ignorar cases as the table labels them.
    // Reintentar resends the failed batch, giving 5. Abortar stops after the first batch, giving
    // 1.
    if (caso.respuesta != 0) dialogos->respuestas.push_back(caso.respuesta);
    Crear();
    EXPECT_EQ(Lotes().size(), caso.lotes) << caso.caso;
    EXPECT_EQ(dialogos->mostrados.size(), caso.respuesta != 0 ? 1u : 0u) << caso.caso;
  }
}

TEST_F(CrearUsuarioTest, ElMotorIncrustadoNoTieneLogins) {
  // The main connection is reopened on a fresh embedded station, while destino alone names SRV01.
  // Even then no batch and no dialog are produced.
  sesion.Principal().conexion().Close();
  prueba::Reiniciar(sesion.Principal());
  CrearEstacion(Os(), "ESTACION");
  sesion.Principal().BaseDeDatos = "ESTACION";
  ASSERT_TRUE(sesion.Principal().Conectar());
  Enlace destino = prueba::OtraConexion(sesion);
  destino.Servidor = "SRV01";
  ASSERT_TRUE(destino.Conectar());
  CrearUsuario(sesion, kKt, kKt, kKt, &destino);
  EXPECT_TRUE(Lotes().empty());
  EXPECT_TRUE(dialogos->mostrados.empty());
}

TEST_F(CrearUsuarioTest, ConOracleLaEstadisticaUsaElMismoProveedorYServidor) {
  servidor.estado().motor = "Oracle";
  sesion.Principal().Proveedor = "OraOLEDB.Oracle.1";
  // The statistics connection is opened through ConectarEstadisticas, which first sends the Oracle
  // user as a single batch.
  ConectarEstadisticas(sesion);
  ASSERT_EQ(Lotes().size(), 1u) << "the Oracle user";
  EXPECT_TRUE(Lotes()[0].starts_with("CREATE USER KT_JWHLTTUEHPMD IDENTIFIED BY"));
  ASSERT_TRUE(sesion.Estadisticas().Conectado());
  const DatosConexion& aux = servidor.estado().conexiones.back();
  EXPECT_EQ(aux.proveedor, "OraOLEDB.Oracle.1");
  EXPECT_EQ(aux.servidor, "SRV01");
  EXPECT_EQ(aux.baseDeDatos, kKt);
}

}  // namespace
}  // namespace tolvane

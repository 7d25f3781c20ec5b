/*
 * Checks the SQL trace, a file that receives each statement as the database gets it. The fixture
 * points the trace variable at a file in the test folder. It gives every engine it opens the same
 * TrazaSql, then reads the file back as bytes. The tests cover a base header written each time the
 * database changes, translated text with parameter values written in, no password in the file,
 * statements sent over ODBC, and no file when the variable is unset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "components/conexion/Enlace.h"
#include "components/conexion/TrazaSql.h"
#include "components/sqlite/MotorSqlite.h"
#include "odbc/FuentesOdbc.h"
#include "support/Filas.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

// The statement trace of the embedded backend, written to a real file and
// read back.
class TrazaSqlTest : public prueba::PruebaConPlataforma {
 protected:
  // The members, including `traza_`, are built before this body runs. SinLaVariableNoEscribeNada
  // sees Activa() turn false after the variable is erased, so the variable is checked after the
  // trace object exists.
  TrazaSqlTest() { ambiente->variables["TOLVANE_TRAZA_SQL"] = traza.string(); }

  // Every engine shares `traza_`, and the station schema is created through it. That is why the
  // file holds CREATE TABLE statements unless a test removes it after opening.
  std::unique_ptr<MotorSqlite> Abrir(const std::string& base) {
    DatosConexion datos;
    datos.baseDeDatos = base;
    datos.traza = traza_;
    CrearEstacion(sesion.Sistema(), datos.baseDeDatos, traza_.get());
    return std::make_unique<MotorSqlite>(sesion.Sistema(), datos);
  }

  std::string Traza() const {
    // A missing file reads as empty text, so a test that removed the file gets "" if nothing was
    // written since.
    return std::filesystem::exists(traza) ? prueba::LeerBytes(traza) : std::string();
  }

  std::filesystem::path traza = carpeta.Ruta() / "traza.sql";
  std::shared_ptr<TrazaSql> traza_ = std::make_shared<TrazaSql>(sesion.Sistema());
};

TEST_F(TrazaSqlTest, EscribeCadaSentenciaComoLaRecibeLaBase) {
  const std::unique_ptr<MotorSqlite> motor = Abrir("estacion");
  Errores errores;
  long afectados = 0;
  motor->EjecutarLote(
      "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', N'Pesos')\r\n"
      "SELECT TOP 1 Codigo FROM TA_MONEDAS with(nolock)",
      errores, afectados);
  ASSERT_EQ(errores.Count(), 0);
  // The embedded quote must come out doubled ('D''Ólar'), and the null value as NULL.
  const std::vector<Valor> valores = {Valor("2"), Valor("D'Ólar"), Valor::Nulo()};
  motor->EjecutarSentencia(
      "INSERT INTO TA_MONEDAS (Codigo, Descripcion) SELECT ?, ? WHERE ? IS NULL", valores);
  // An integer parameter is written unquoted: `Codigo = 2`.
  prueba::LeerFilas(*motor, "SELECT Codigo FROM TA_MONEDAS WHERE Codigo = ?",
                    std::vector<Valor>{Valor(std::int64_t{2})});

  // SQLite names the file by its full path, on Windows with its drive.
  const std::string esperado = "-- base: " + std::filesystem::absolute(motor->Archivo()).string() +
                               "\n"
                               "SELECT 1 FROM sqlite_master LIMIT 1;\n"
                               "PRAGMA journal_mode = WAL;\n"
                               "PRAGMA foreign_keys = ON;\n"
                               "SELECT 1 FROM sqlite_master LIMIT 1;\n"
                               "BEGIN IMMEDIATE;\n";
  const std::string texto = Traza();
  ASSERT_EQ(texto.substr(0, esperado.size()), esperado) << texto;
  // The schema of the station made, its opening, then what the caller sent,
  // translated.
  EXPECT_NE(texto.find("CREATE TABLE MV_CPTE"), std::string::npos) << texto;
  const std::string enviado =
      "PRAGMA foreign_keys = ON;\n"
      "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos');\n"
      "SELECT Codigo FROM TA_MONEDAS LIMIT 1;\n"
      "INSERT INTO TA_MONEDAS (Codigo, Descripcion) SELECT '2', 'D''Ólar' WHERE NULL IS NULL;\n"
      "SELECT Codigo FROM TA_MONEDAS WHERE Codigo = 2;\n";
  ASSERT_GE(texto.size(), enviado.size());
  EXPECT_EQ(texto.substr(texto.size() - enviado.size()), enviado) << texto;
}

// The direct insertions and the export's marking number their markers
// ("?1", "?2", one used twice): each gets its own value, so that the trace
// runs again in the database's shell.
TEST_F(TrazaSqlTest, LosMarcadoresNumeradosLlevanSuValor) {
  const std::unique_ptr<MotorSqlite> motor = Abrir("estacion");
  const std::vector<Valor> valores = {Valor("7"), Valor("Euro")};
  motor->EjecutarSentencia(
      "INSERT INTO TA_MONEDAS (Codigo, Descripcion) SELECT ?1, ?2 WHERE ?1 <> ?2", valores);
  // A plain `?` takes one more than the highest index used before it. Here ?2 is '8', the plain ?
  // is the third value 'Yen', and ?1 is 'x'.
  motor->EjecutarSentencia(
      "INSERT INTO TA_MONEDAS (Codigo, Descripcion) SELECT ?2, ? WHERE ?1 = 'x'",
      std::vector<Valor>{Valor("x"), Valor("8"), Valor("Yen")});
  const std::string texto = Traza();
  EXPECT_NE(texto.find("INSERT INTO TA_MONEDAS (Codigo, Descripcion) SELECT '7', 'Euro' WHERE "
                       "'7' <> 'Euro';\n"),
            std::string::npos)
      << texto;
  EXPECT_NE(texto.find("INSERT INTO TA_MONEDAS (Codigo, Descripcion) SELECT '8', 'Yen' WHERE "
                       "'x' = 'x';\n"),
            std::string::npos)
      << texto;
}

// Both engines are opened first, and the file is removed so only the four DELETEs remain. A header
// is written only when the database differs from the last statement's: the second DELETE on "uno"
// gets none, but returning to "uno" after "otro" does.
TEST_F(TrazaSqlTest, NombraLaBaseCadaVezQueCambia) {
  const std::unique_ptr<MotorSqlite> uno = Abrir("uno");
  const std::unique_ptr<MotorSqlite> otro = Abrir("otro");
  std::filesystem::remove(traza);
  uno->EjecutarSentencia("DELETE FROM TA_MONEDAS");
  uno->EjecutarSentencia("DELETE FROM TA_MENU");
  otro->EjecutarSentencia("DELETE FROM TA_MONEDAS");
  uno->EjecutarSentencia("DELETE FROM TA_MONEDAS");
  EXPECT_EQ(Traza(), "-- base: " + std::filesystem::absolute(uno->Archivo()).string() +
                         "\nDELETE FROM TA_MONEDAS;\nDELETE FROM TA_MENU;\n"
                         "-- base: " +
                         std::filesystem::absolute(otro->Archivo()).string() +
                         "\nDELETE FROM TA_MONEDAS;\n"
                         "-- base: " +
                         std::filesystem::absolute(uno->Archivo()).string() +
                         "\nDELETE FROM TA_MONEDAS;\n");
}

TEST_F(TrazaSqlTest, NuncaEscribeUnaContrasena) {
  static const struct {
    const char* nombre;
    const char* sql;
  } casos[] = {
      {"Oracle", "CREATE USER KT IDENTIFIED BY \"secreta\""},
      {"SQL Server", "EXEC sp_addlogin 'KT', 'secreta', 'KT'"},
      {"cambio de clave", "EXEC sp_password NULL, 'secreta', 'KT'"},
      {"columna", "UPDATE usuarios SET Password = 'secreta'"},
  };
  for (const auto& caso : casos) {
    std::filesystem::remove(traza);
    // Written directly under the base name "servidor", with no engine.
    traza_->Trazar("servidor", caso.sql);
    const std::string texto = Traza();
    EXPECT_EQ(texto.find("secreta"), std::string::npos) << caso.nombre << ": " << texto;
    // The header must be followed at once by a comment line, so the statement leaves a mark in the
    // file without its text.
    EXPECT_NE(texto.find("-- base: servidor\n--"), std::string::npos)
        << caso.nombre << ": " << texto;
  }
}

// ODBC statements go through the same trace under the base name "ODBC", translated like the
// embedded ones.
TEST_F(TrazaSqlTest, TambienEscribeLoQueVaPorOdbc) {
  sesion.Principal().Usuario = "vendedor1";
  ASSERT_TRUE(prueba::ConectarPorOdbc(sesion.Principal(), "estacion"))
      << sesion.Principal().UltimoError();
  std::filesystem::remove(traza);
  sesion.Principal().Ejecutar(
      "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('7', N'Rupias')");
  const std::string texto = Traza();
  EXPECT_NE(texto.find("-- base: ODBC\n"), std::string::npos) << texto;
  EXPECT_NE(texto.find("INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('7', 'Rupias');\n"),
            std::string::npos)
      << texto;
}

TEST_F(TrazaSqlTest, SinLaVariableNoEscribeNada) {
  // Erased after the fixture set it. Neither creating the station nor the DELETE may then create
  // the file.
  ambiente->variables.erase("TOLVANE_TRAZA_SQL");
  EXPECT_FALSE(traza_->Activa());
  const std::unique_ptr<MotorSqlite> motor = Abrir("estacion");
  motor->EjecutarSentencia("DELETE FROM TA_MONEDAS");
  EXPECT_FALSE(std::filesystem::exists(traza));
}

}  // namespace
}  // namespace tolvane

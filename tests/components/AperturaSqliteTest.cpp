/*
 * Tests for opening embedded SQLite databases through the real engine factory and through
 * BaseSqlite directly. They cover how a database name resolves to a file under the data folder or
 * the root, and which opens may create a file. They also check that the schema comes only from
 * explicit creation and that unusable, locked or missing files fail with a clear error. Each test
 * works in the fixture's temporary folder, with TOLVANE_DATOS pointing the data folder at its
 * datos subfolder.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <set>
#include <string>

#include "base/ErrorEjecucion.h"
#include "components/conexion/Motor.h"
#include "components/motores/MotoresReales.h"
#include "components/sqlite/BaseSqlite.h"
#include "components/sqlite/MotorSqlite.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

// Opening embedded databases: where their files live, what a new one
// holds, and the clear errors of a file that cannot serve.
class AperturaSqliteTest : public prueba::PruebaConPlataforma {
 protected:
  // Builds connection data holding only a database name, so no server is involved, and opens it
  // the way a session would. crearSiFalta is the request to make the file when it is missing.
  static std::unique_ptr<Motor> Abrir(const std::string& nombre, int esperaSegundos = 30,
                                      bool crearSiFalta = false) {
    DatosConexion datos;
    datos.baseDeDatos = nombre;
    datos.tiempoEsperaSegundos = esperaSegundos;
    datos.crearSiFalta = crearSiFalta;
    return MotoresReales()(Os(), datos);
  }

  // The tables and views of the file, read with SQLite itself.
  static std::set<std::string> Objetos(const std::filesystem::path& archivo) {
    sqlite3* base = nullptr;
    sqlite3_open_v2(archivo.string().c_str(), &base, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* sentencia = nullptr;
    // The filter drops SQLite's own tables, such as sqlite_sequence, so only objects made by the
    // program are compared.
    sqlite3_prepare_v2(base,
                       "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name "
                       "NOT LIKE 'sqlite%'",
                       -1, &sentencia, nullptr);
    std::set<std::string> nombres;
    while (sqlite3_step(sentencia) == SQLITE_ROW) {
      nombres.insert(reinterpret_cast<const char*>(sqlite3_column_text(sentencia, 0)));
    }
    sqlite3_finalize(sentencia);
    sqlite3_close(base);
    return nombres;
  }

  // The error a failed open raises; fails the test when it opens.
  static ErrorAdo ErrorAlAbrir(const std::string& nombre, int esperaSegundos = 30) {
    // The engine is destroyed at once. Only ErrorDeBase is caught and it must carry exactly one
    // record; any other exception escapes and fails the test.
    try {
      Abrir(nombre, esperaSegundos);
    } catch (const ErrorDeBase& error) {
      EXPECT_EQ(error.Registros().size(), 1u);
      return error.Registros().at(0);
    }
    // A successful open is recorded as a failure, and a default ErrorAdo is returned so the
    // caller's checks still run.
    ADD_FAILURE() << nombre << " opened";
    return {};
  }

  std::filesystem::path Datos() const { return carpeta.Ruta() / "datos"; }
};

TEST_F(AperturaSqliteTest, ElNombreDeLaBaseDiceDondeEstaSuArchivo) {
  // A drive-letter path maps under the root: C:\BASES becomes raiz/c/BASES, so that folder must
  // exist before those rows.
  std::filesystem::create_directories(carpeta.Ruta() / "raiz" / "c" / "BASES");
  static const struct {
    const char* nombre;
    const char* archivo;  // under the test's folder
  } casos[] = {
      {"estacion", "datos/estacion.db"},
      {" VENTAS ", "datos/VENTAS.db"},
      {"ventas", "datos/VENTAS.db"},  // the same database: names ignore case
      {"KT_JWHLTTUEHPMD", "datos/KT_JWHLTTUEHPMD.db"},
      {"C:\\BASES\\local.db", "raiz/c/BASES/local.db"},
      {"C:\\BASES\\otra.SQLITE3", "raiz/c/BASES/otra.SQLITE3"},
  };
  for (const auto& caso : casos) {
    // CrearEstacion returns the file it made, and MotorSqlite must resolve the same name to that
    // same path.
    EXPECT_EQ(CrearEstacion(Os(), caso.nombre), carpeta.Ruta() / caso.archivo) << caso.nombre;
    DatosConexion datos;
    datos.baseDeDatos = caso.nombre;
    const MotorSqlite motor(Os(), datos);
    EXPECT_EQ(motor.Archivo(), carpeta.Ruta() / caso.archivo) << caso.nombre;
    EXPECT_TRUE(std::filesystem::exists(carpeta.Ruta() / caso.archivo)) << caso.nombre;
  }
#ifndef _WIN32  // Windows' own file names ignore case: no second file can be there
  // Only the first spelling made a file: 'ventas' found VENTAS.db instead of creating ventas.db.
  EXPECT_FALSE(std::filesystem::exists(Datos() / "ventas.db"));
#endif
}

TEST_F(AperturaSqliteTest, SinVariableLaCarpetaDeDatosEstaBajoLaRaiz) {
  // With no TOLVANE_DATOS, the data folder falls back to datos under the root.
  ambiente->variables.erase("TOLVANE_DATOS");
  CrearEstacion(Os(), "estacion");
  Abrir("estacion");
  EXPECT_TRUE(std::filesystem::exists(carpeta.Ruta() / "raiz" / "datos" / "estacion.db"));
}

// A station is made on purpose; the statistics database, beside it, when the
// start-up first opens it and asks for it to be made; opened without that
// request it is missing like any other database.
TEST_F(AperturaSqliteTest, UnaBaseNuevaTraeSuEsquema) {
  CrearEstacion(Os(), "estacion");
  // Without the request, the statistics database counts as missing, and the failed open leaves no
  // file behind.
  EXPECT_THROW(Abrir("KT_JWHLTTUEHPMD"), ErrorDeBase);
  EXPECT_FALSE(std::filesystem::exists(Datos() / "KT_JWHLTTUEHPMD.db"));
  Abrir("KT_JWHLTTUEHPMD", 30, true);
  EXPECT_EQ(
      Objetos(Datos() / "estacion.db"),
      (std::set<std::string>{"AUX_ERR", "Control_Acceso", "MV_CPTE", "MV_CPTEINSUMOS", "TA_MENU",
                             "TA_MONEDAS", "TA_TAREAS", "V_MV_CPTE", "V_MV_CPTEINSUMOS",
                             "mv_Asientos", "ta_configuracion", "ta_usuarios"}));
  // The station gets the full set of tables and views; the statistics database gets only
  // ta_configuracion.
  EXPECT_EQ(Objetos(Datos() / "KT_JWHLTTUEHPMD.db"), std::set<std::string>{"ta_configuracion"});
}

// Opening a file, even one it may make, adds no tables: the schema is the
// explicit caller's, once and in one transaction.
TEST_F(AperturaSqliteTest, AbrirUnArchivoNoLeDaTablas) {
  const std::filesystem::path archivo = Datos() / "nueva.db";
  // A zero wait and kCrearSiFalta make an empty file. CrearEsquemaSiFalta applies its text only to
  // a file with no tables, so the second call adds no u table.
  const std::shared_ptr<sqlite3> base = AbrirBaseSqlite(archivo, 0, AperturaBase::kCrearSiFalta);
  EXPECT_TRUE(Objetos(archivo).empty());
  CrearEsquemaSiFalta(base.get(), archivo, "CREATE TABLE t (a INTEGER)");
  CrearEsquemaSiFalta(base.get(), archivo, "CREATE TABLE u (a INTEGER)");
  EXPECT_EQ(Objetos(archivo), std::set<std::string>{"t"});
}

TEST_F(AperturaSqliteTest, UnaBaseExistenteNoSeToca) {
  CrearEstacion(Os(), "estacion");
  {
    auto motor = Abrir("estacion");
    Errores errores;
    long afectados = 0;
    motor->EjecutarLote("INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos')",
                        errores, afectados);
    ASSERT_EQ(errores.Count(), 0);
  }
  // The upper-case name reaches the same file.
  auto motor = Abrir("ESTACION");
  auto cursor = motor->Consultar("SELECT Descripcion FROM TA_MONEDAS");
  std::vector<Valor> fila;
  ASSERT_TRUE(cursor->Siguiente(fila));
  EXPECT_EQ(fila, std::vector<Valor>{Valor("Pesos")});

  // A file made outside the program, with one table of its own, opens as it is and gains no
  // tables.
  std::filesystem::create_directories(Datos());
  sqlite3* ajena = nullptr;
  sqlite3_open((Datos() / "ajena.db").string().c_str(), &ajena);
  sqlite3_exec(ajena, "CREATE TABLE otra (a)", nullptr, nullptr, nullptr);
  sqlite3_close(ajena);
  Abrir("ajena");
  EXPECT_EQ(Objetos(Datos() / "ajena.db"), std::set<std::string>{"otra"});
}

TEST_F(AperturaSqliteTest, UnArchivoQueNoSirveDaUnErrorClaro) {
  // The 4096 'x' bytes are not a SQLite file, a folder stands where carpeta.db would be, and
  // C:\NO_EXISTE maps to a missing folder under the root.
  prueba::EscribirBytes(Datos() / "roto.db", std::string(4096, 'x'));
  std::filesystem::create_directories(Datos() / "carpeta.db");
  static const struct {
    const char* nombre;
    const char* explicacion;
  } casos[] = {
      {"roto", "no es una base de datos SQLite"},
      {"carpeta", "es una carpeta"},
      {"C:\\NO_EXISTE\\x.db", "no existe la carpeta"},
  };
  for (const auto& caso : casos) {
    const ErrorAdo error = ErrorAlAbrir(caso.nombre);
    EXPECT_NE(error.Description.find(caso.explicacion), std::string::npos)
        << caso.nombre << ": " << error.Description;
    EXPECT_NE(error.Description.find("base de datos '"), std::string::npos)
        << caso.nombre << " names the file: " << error.Description;
    // Each case reports the general failure number and names the file.
    EXPECT_EQ(error.Number, nro_error::kFalloGeneral) << caso.nombre;
  }
  // The failed opens leave the broken file untouched and create no missing folder; a blank name
  // raises ErrorEjecucion rather than ErrorDeBase.
  EXPECT_EQ(prueba::LeerBytes(Datos() / "roto.db"), std::string(4096, 'x'));
  EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta() / "raiz" / "c" / "NO_EXISTE"));
  EXPECT_THROW(Abrir("  "), ErrorEjecucion);
}

TEST_F(AperturaSqliteTest, UnaBaseTomadaPorOtroProgramaNoSeAbre) {
  std::filesystem::create_directories(Datos());
  sqlite3* duena = nullptr;
  ASSERT_EQ(sqlite3_open((Datos() / "tomada.db").string().c_str(), &duena), SQLITE_OK);
  // BEGIN EXCLUSIVE followed by a write holds the file's lock until ROLLBACK.
  ASSERT_EQ(sqlite3_exec(duena, "CREATE TABLE a (b); BEGIN EXCLUSIVE; INSERT INTO a VALUES (1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // With a one-second wait the open gives up with kTiempoAgotado. After the lock is released, the
  // same open succeeds.
  const ErrorAdo error = ErrorAlAbrir("tomada", 1);
  EXPECT_EQ(error.Number, nro_error::kTiempoAgotado) << error.Description;
  EXPECT_NE(error.Description.find("tomada.db"), std::string::npos) << error.Description;
  sqlite3_exec(duena, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(duena);
  EXPECT_NO_THROW(Abrir("tomada", 1));
}

// A server or a connection string never falls back to an embedded file, and
// the refusal never shows the password.
TEST_F(AperturaSqliteTest, ConServidorNoSeAbreUnaBaseEmbebida) {
  DatosConexion datos;
  datos.servidor = "SRV01";
  datos.baseDeDatos = "VENTAS";
  datos.password = "secreta";
  // The password is set both as a field and inside the connection string.
  datos.cadenaConexion = "Provider=OraOLEDB.Oracle;Password=secreta";
  try {
    // SRV01 cannot be reached, so this throws, and neither copy of the password may appear in the
    // message.
    MotoresReales()(Os(), datos);
    ADD_FAILURE() << "a connection to a missing server opened";
  } catch (const ErrorEjecucion& error) {
    EXPECT_EQ(error.Descripcion().find("secreta"), std::string::npos) << error.Descripcion();
  }
  // The refusal made no embedded file; only after CrearEstacion does the same name open, and it
  // opens as SQLite.
  EXPECT_FALSE(std::filesystem::exists(Datos() / "VENTAS.db"));
  CrearEstacion(Os(), "VENTAS");
  EXPECT_EQ(Abrir("VENTAS")->NombreMotor(), "SQLite");
}

// Opening never makes a station: a mistyped name would become a new, empty
// one, and a transfer on it would report that all went well.
TEST_F(AperturaSqliteTest, AbrirUnaEstacionQueNoExisteFallaYNoLaCrea) {
  // A zero-byte file counts as a database with no tables.
  prueba::EscribirBytes(Datos() / "vacia.db", "");
  static const struct {
    const char* nombre;
    const char* explicacion;
  } casos[] = {
      {"VENTSA", "No existe la base de datos"},
      {"C:\\PEDIDOS_AUTO\\ventas.db", "No existe la base de datos"},
      {"vacia", "no tiene tablas"},
  };
  std::filesystem::create_directories(carpeta.Ruta() / "raiz" / "c" / "PEDIDOS_AUTO");
  for (const auto& caso : casos) {
    const ErrorAdo error = ErrorAlAbrir(caso.nombre);
    EXPECT_NE(error.Description.find(caso.explicacion), std::string::npos)
        << caso.nombre << ": " << error.Description;
    // Every refusal points to crear-estacion and carries native error 4060.
    EXPECT_NE(error.Description.find("crear-estacion"), std::string::npos) << error.Description;
    EXPECT_EQ(error.NativeError, 4060) << caso.nombre;
  }
  // The message names the full path that was looked for.
  EXPECT_NE(ErrorAlAbrir("VENTSA").Description.find((Datos() / "VENTSA.db").string()),
            std::string::npos);
  // None of the refusals made a file or wrote into the empty one.
  EXPECT_FALSE(std::filesystem::exists(Datos() / "VENTSA.db"));
  EXPECT_FALSE(
      std::filesystem::exists(carpeta.Ruta() / "raiz" / "c" / "PEDIDOS_AUTO" / "ventas.db"));
  EXPECT_EQ(std::filesystem::file_size(Datos() / "vacia.db"), 0U);

  // Nor the folder of the data.
  ambiente->variables["TOLVANE_DATOS"] = (carpeta.Ruta() / "otros").string();
  ErrorAlAbrir("VENTAS");
  EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta() / "otros"));
}

}  // namespace
}  // namespace tolvane

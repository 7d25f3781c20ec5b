/*
 * Exercises MotorSqlite, the SQLite backend, against a station file created for each test. Batches
 * run through EjecutarLote and collect one error record per failing statement plus a total of
 * affected rows, while EjecutarSentencia and Consultar throw instead. The fixture opens one
 * connection per test in the field motor. Tests that need a second connection to the same file
 * call Abrir again, and that second connection is how lock waits and transaction visibility are
 * checked. The cases fix the error numbers, SQL states and descriptions callers see, transaction
 * nesting, lock time-outs, how read values are typed, and how prepared statements are reused
 * across repeated texts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/ErrorEjecucion.h"
#include "components/sqlite/MotorSqlite.h"
#include "support/Filas.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

using prueba::Filas;

// The SQLite backend over a real station file in the test's own folder.
class MotorSqliteTest : public prueba::PruebaConPlataforma {
 protected:
  // Creates the station file "estacion" before connecting, so every call yields a connection to
  // the same file. The wait in seconds bounds how long a statement waits on a lock before it fails
  // with the time-out category, as the lock tests below show.
  static std::unique_ptr<MotorSqlite> Abrir(int esperaSegundos = 30) {
    DatosConexion datos;
    datos.baseDeDatos = "estacion";
    datos.tiempoEsperaSegundos = esperaSegundos;
    CrearEstacion(Os(), datos.baseDeDatos);
    return std::make_unique<MotorSqlite>(Os(), datos);
  }

  static Errores Lote(Motor& motor, std::string_view lote, long* afectados = nullptr) {
    Errores errores;
    // Stays at -1 unless EjecutarLote sets it, so an unset count cannot pass for zero.
    long filas = -1;
    motor.EjecutarLote(lote, errores, filas);
    // The count is handed back only when a pointer is given. The errors are returned either way,
    // so callers judge success by Count().
    if (afectados != nullptr) *afectados = filas;
    return errores;
  }

  static Filas Leer(Motor& motor, std::string_view sql, std::span<const Valor> parametros = {}) {
    return prueba::LeerFilas(motor, sql, parametros);
  }

  // Converts the first column of the first row to an integer using the platform's regional
  // settings. If the query returns no rows, at() throws and the test fails instead of reading past
  // the end.
  static std::int64_t Contar(Motor& motor, std::string_view sql) {
    return Leer(motor, sql).at(0).at(0).AEntero(Os().regional);
  }

  // Puts each error's native number and description on its own line, for assertion messages.
  static std::string Describir(const Errores& errores) {
    std::string texto;
    for (int i = 0; i < errores.Count(); ++i) {
      texto +=
          std::to_string(errores.Item(i).NativeError) + " " + errores.Item(i).Description + "\n";
    }
    return texto;
  }

  // Built before each test body runs, so every test starts with its own connection. The cursor
  // test resets it on purpose.
  std::unique_ptr<MotorSqlite> motor = Abrir();
};

// The two codes differ, so running kMoneda1 twice collides on the key, while kMoneda2 succeeds on
// its own.
constexpr std::string_view kMoneda1 =
    "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos')";
constexpr std::string_view kMoneda2 =
    "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('2', 'Dólares')";

TEST_F(MotorSqliteTest, UnaSentenciaQueFallaNoDetieneLasSiguientes) {
  long afectados = 0;
  // The batch opens with a blank line and separates statements with CRLF. Only the repeated
  // kMoneda1 in the middle fails.
  const Errores errores = Lote(*motor,
                               "\r\n" + std::string(kMoneda1) + "\r\n" + std::string(kMoneda1) +
                                   "\r\n" + std::string(kMoneda2),
                               &afectados);
  ASSERT_EQ(errores.Count(), 1) << Describir(errores);
  EXPECT_EQ(errores.Item(0).NativeError, 2627);
  // Only successful statements add to the count: 1 + 0 + 1 = 2.
  EXPECT_EQ(afectados, 2);
  EXPECT_EQ(Contar(*motor, "SELECT COUNT(*) FROM TA_MONEDAS"), 2);
}

TEST_F(MotorSqliteTest, UnaSentenciaIlegibleNoDetieneLasSiguientes) {
  // The first statement does not parse, the second is valid, and the third ends inside an open
  // quote. The splitter must still find three statements, so that the valid one in the middle
  // runs.
  const Errores errores =
      Lote(*motor, "INSERT INTO TA_MONEDAS VALUES (1,,2)\r\n" + std::string(kMoneda2) +
                       "\r\nINSERT INTO TA_MONEDAS VALUES ('3");
  // There is one error per bad statement, and the only row left is the one kMoneda2 inserted.
  ASSERT_EQ(errores.Count(), 2) << Describir(errores);
  EXPECT_EQ(errores.Item(0).NativeError, 102);
  EXPECT_EQ(errores.Item(1).NativeError, 105) << "the unclosed literal fails on its own";
  EXPECT_EQ(Leer(*motor, "SELECT Codigo FROM TA_MONEDAS"), Filas{{Valor("2")}});
}

TEST_F(MotorSqliteTest, LosErroresLlevanLosNumerosDeSqlServer) {
  // Seeds code '1', so the first duplicate-key case has something to collide with.
  ASSERT_EQ(Lote(*motor, kMoneda1).Count(), 0);
  // Each case gives a native number, an nro_error category, a SQLSTATE, and a statement that must
  // yield exactly one error. In the case-insensitive duplicate, 'm1' succeeds and 'M1' then fails
  // in the same batch, so TA_MENU.Clave compares without case. An impossible date is reported with
  // the same number as the foreign-key case. A failure with no mapping passes SQLite's own result
  // code through, with the general-failure category and HY000.
  static const struct {
    const char* nombre;
    const char* sql;
    std::int32_t nativo;
    std::int32_t numero;
    const char* estado;
  } casos[] = {
      {"clave duplicada", "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'otra')", 2627,
       nro_error::kViolacionIntegridad, "23000"},
      {"clave duplicada sin distinguir mayúsculas",
       "INSERT INTO TA_MENU (Clave) VALUES ('m1') INSERT INTO TA_MENU (Clave) VALUES ('M1')", 2627,
       nro_error::kViolacionIntegridad, "23000"},
      {"clave foránea", "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('JUAN', 'NO_HAY')", 547,
       nro_error::kViolacionIntegridad, "23000"},
      {"fecha imposible",
       "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA) VALUES ('NP', '1', '1', "
       "'31/02/2024')",
       547, nro_error::kViolacionIntegridad, "23000"},
      {"línea sin cabecera",
       "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, SECUENCIA) VALUES ('NP', 'X', 1)", 547,
       nro_error::kViolacionIntegridad, "23000"},
      {"NOT NULL", "INSERT INTO TA_MONEDAS (Codigo) VALUES (NULL)", 515,
       nro_error::kViolacionIntegridad, "23000"},
      {"tabla inexistente", "SELECT * FROM NO_EXISTE", 208, nro_error::kObjetoNoExiste, "42S02"},
      {"columna inexistente", "SELECT NoHay FROM TA_MONEDAS", 207, nro_error::kErrorEnComando,
       "42S22"},
      {"sintaxis", "INSERT INTO TA_MONEDAS VALUES (1,,2)", 102, nro_error::kErrorEnComando,
       "42000"},
      {"texto sin cerrar", "INSERT INTO TA_MONEDAS VALUES ('1", 105, nro_error::kErrorEnComando,
       "42000"},
      {"procedimiento almacenado", "EXEC sp_addlogin N'KT', 'KT', 'KT'", 2812,
       nro_error::kErrorEnComando, "42000"},
      {"COMMIT sin BEGIN", "COMMIT TRANSACTION", 3902, nro_error::kFalloGeneral, "25000"},
      {"cualquier otro: el código de SQLite", "SELECT 1 LIMIT 'abc'", 20, nro_error::kFalloGeneral,
       "HY000"},
  };
  // All cases share one connection, so rows from a case that partly succeeds, such as 'm1' in
  // TA_MENU, stay for the rest of the loop.
  for (const auto& caso : casos) {
    const Errores errores = Lote(*motor, caso.sql);
    ASSERT_EQ(errores.Count(), 1) << caso.nombre << "\n" << Describir(errores);
    const ErrorAdo& error = errores.Item(0);
    EXPECT_EQ(error.NativeError, caso.nativo) << caso.nombre;
    EXPECT_EQ(error.Number, caso.numero) << caso.nombre;
    EXPECT_EQ(error.SQLState, caso.estado) << caso.nombre;
    // For every case the source is "SQLite", and the description names the statement that raised
    // the error.
    EXPECT_EQ(error.Source, "SQLite") << caso.nombre;
    EXPECT_NE(error.Description.find("sentencia"), std::string::npos)
        << caso.nombre << ": " << error.Description;
  }
}

// Each case expects "sentencia N: " followed by the leading text of the failing statement, cut
// before any literal value. The login case also shows that repeated blanks collapse to one. The
// context is matched as a substring, so more may follow it, but "secreta" must appear nowhere in
// the description.
TEST_F(MotorSqliteTest, LaDescripcionNombraLaSentenciaPeroNuncaSusValores) {
  static const struct {
    const char* nombre;
    const char* lote;
    const char* contexto;
  } casos[] = {
      {"clave duplicada en la segunda sentencia",
       "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('7', 'a') "
       "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('7', 'secreta')",
       "sentencia 2: INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ("},
      {"la contraseña de un login", "EXEC  sp_addlogin N'KT', 'secreta', 'KT','Spanish'",
       "sentencia 1: EXEC sp_addlogin..."},
      {"un error de sintaxis junto a un texto", "INSERT INTO TA_MONEDAS VALUES ('a' 'secreta')",
       "sentencia 1: INSERT INTO TA_MONEDAS VALUES ("},
      {"un error de sintaxis junto a una contraseña entre comillas",
       "SELECT 1 PASSWORD \"secreta\"", "sentencia 1: SELECT 1 PASSWORD..."},
      {"una contraseña escrita como nombre",
       "CREATE USER KT IDENTIFIED BY \"secreta\"\r\n DEFAULT TABLESPACE USERS",
       "sentencia 1: CREATE USER KT IDENTIFIED..."},
  };
  for (const auto& caso : casos) {
    const Errores errores = Lote(*motor, caso.lote);
    ASSERT_EQ(errores.Count(), 1) << caso.nombre << "\n" << Describir(errores);
    const std::string& descripcion = errores.Item(0).Description;
    // N counts statements from 1 within the batch, so the duplicate in the second INSERT reports
    // "sentencia 2".
    EXPECT_NE(descripcion.find(caso.contexto), std::string::npos)
        << caso.nombre << ": " << descripcion;
    EXPECT_EQ(descripcion.find("secreta"), std::string::npos) << caso.nombre << ": " << descripcion;
  }
}

// BEGIN arrives in one EjecutarLote call and COMMIT or ROLLBACK in another, so the open
// transaction must survive between calls on the connection. The runs of bare CR act as blank
// separators.
TEST_F(MotorSqliteTest, LaTransaccionSeAbreYSeCierraEnLlamadasDistintas) {
  ASSERT_EQ(Lote(*motor, "BEGIN TRANSACTION \r\r\r" + std::string(kMoneda1) + "\r").Count(), 0);
  ASSERT_EQ(Lote(*motor, "COMMIT TRANSACTION").Count(), 0);
  ASSERT_EQ(Lote(*motor, "BEGIN TRANSACTION \r\r\r" + std::string(kMoneda2) + "\r").Count(), 0);
  ASSERT_EQ(Lote(*motor, "ROLLBACK TRANSACTION").Count(), 0);
  // Only the committed '1' remains, and the rolled-back '2' is gone.
  EXPECT_EQ(Leer(*motor, "SELECT Codigo FROM TA_MONEDAS"), Filas{{Valor("1")}});
  // A ROLLBACK with no transaction open produces no error.
  EXPECT_EQ(Lote(*motor, "ROLLBACK TRANSACTION").Count(), 0) << "nothing open: harmless";
}

TEST_F(MotorSqliteTest, UnErrorDentroDeLaTransaccionNoLaTermina) {
  // Seeds '1', so the repeated insert inside the transaction fails.
  ASSERT_EQ(Lote(*motor, kMoneda1).Count(), 0);
  const Errores errores =
      Lote(*motor, "BEGIN TRANSACTION " + std::string(kMoneda1) + " " + std::string(kMoneda2));
  // The duplicate gives one error, but the transaction stays open and kMoneda2 runs inside it.
  ASSERT_EQ(errores.Count(), 1) << Describir(errores);
  ASSERT_EQ(Lote(*motor, "ROLLBACK TRANSACTION").Count(), 0);
  // After the ROLLBACK only the seeded row remains, so kMoneda2 had run inside the still-open
  // transaction.
  EXPECT_EQ(Contar(*motor, "SELECT COUNT(*) FROM TA_MONEDAS"), 1)
      << "the statement after the failure was rolled back with the transaction";
}

TEST_F(MotorSqliteTest, LasTransaccionesAnidadasConfirmanConElUltimoCommit) {
  // A second connection to the same file sees only what the first has committed.
  auto otra = Abrir();
  // BEGIN TRAN is accepted like BEGIN TRANSACTION, and the two nest. The first COMMIT only closes
  // the inner level, so the row stays hidden from otra until the second COMMIT.
  ASSERT_EQ(Lote(*motor, "BEGIN TRANSACTION BEGIN TRAN " + std::string(kMoneda1)).Count(), 0);
  ASSERT_EQ(Lote(*motor, "COMMIT TRANSACTION").Count(), 0);
  EXPECT_EQ(Contar(*otra, "SELECT COUNT(*) FROM TA_MONEDAS"), 0) << "still inside the outer one";
  ASSERT_EQ(Lote(*motor, "COMMIT TRANSACTION").Count(), 0);
  EXPECT_EQ(Contar(*otra, "SELECT COUNT(*) FROM TA_MONEDAS"), 1);
}

// otra waits at most one second. Meanwhile motor's open transaction holds a write on the file.
TEST_F(MotorSqliteTest, UnaBaseBloqueadaFallaConElErrorDeTiempoAgotado) {
  auto otra = Abrir();
  otra->FijarTiempoEspera(1);
  ASSERT_EQ(Lote(*motor, "BEGIN TRANSACTION " + std::string(kMoneda1)).Count(), 0);

  // In a batch the lock shows up as one error with the time-out category. EjecutarSentencia
  // instead throws an ErrorEjecucion with the same number.
  const Errores errores = Lote(*otra, kMoneda2);
  ASSERT_EQ(errores.Count(), 1);
  EXPECT_EQ(errores.Item(0).Number, nro_error::kTiempoAgotado) << Describir(errores);
  try {
    otra->EjecutarSentencia(kMoneda2);
    ADD_FAILURE() << "a locked database was written";
  } catch (const ErrorEjecucion& error) {
    EXPECT_EQ(error.Numero(), nro_error::kTiempoAgotado) << error.Descripcion();
  }
  // motor's uncommitted row is not visible to otra, so the count is 0, and the read itself is not
  // blocked by the lock.
  EXPECT_EQ(Contar(*otra, "SELECT COUNT(*) FROM TA_MONEDAS"), 0) << "reading still works";

  // Once motor rolls back, the lock is released and the same insert on otra succeeds.
  ASSERT_EQ(Lote(*motor, "ROLLBACK TRANSACTION").Count(), 0);
  EXPECT_EQ(Lote(*otra, kMoneda2).Count(), 0);
}

// A run on a locked station waits for the lock once: the command ends at
// its time-out, and what follows does not wait again until the lock is free.
TEST_F(MotorSqliteTest, UnaBaseBloqueadaSeEsperaUnaVezNoEnCadaSentencia) {
  // The wait is one second, so the first time-out comes quickly.
  auto otra = Abrir(1);
  ASSERT_EQ(Lote(*motor, "BEGIN TRANSACTION " + std::string(kMoneda1)).Count(), 0);

  const Errores errores =
      Lote(*otra, "BEGIN TRANSACTION " + std::string(kMoneda2) +
                      " INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('3', 'Euros')");
  // The batch holds two inserts, and each would hit the lock. The single error shows the batch
  // ended at the first time-out instead of waiting again for the second insert.
  ASSERT_EQ(errores.Count(), 1) << "each statement waited in turn: " << Describir(errores);
  EXPECT_EQ(errores.Item(0).Number, nro_error::kTiempoAgotado) << Describir(errores);

  // Were the lock waited for again, the hour set now would see it let go
  // while waiting, and the write would go through.
  otra->FijarTiempoEspera(3600);
  // The thread releases the lock two seconds in, well inside the hour. A statement that waited
  // would therefore succeed and reach ADD_FAILURE. The thread captures motor by reference, so it
  // must be joined before motor is used again.
  std::thread suelta([&] {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Lote(*motor, "ROLLBACK TRANSACTION");
  });
  try {
    otra->EjecutarSentencia(kMoneda2);
    ADD_FAILURE() << "the lock was waited for again";
  } catch (const ErrorEjecucion& error) {
    EXPECT_EQ(error.Numero(), nro_error::kTiempoAgotado) << error.Descripcion();
  }
  // Joining guarantees the ROLLBACK has run before the next write checks that the lock is gone.
  suelta.join();

  // Free again, the next write goes through, and later ones wait as before.
  EXPECT_EQ(Lote(*otra, kMoneda2).Count(), 0);
  // Only otra's kMoneda2 is counted, because motor's row was rolled back.
  EXPECT_EQ(Contar(*otra, "SELECT COUNT(*) FROM TA_MONEDAS"), 1);
}

// The writes go through the view V_MV_CPTE, and the reported count must still be the number of
// rows changed.
TEST_F(MotorSqliteTest, CuentaLasFilasAfectadasTambienAtravesDeLasVistas) {
  long afectados = 0;
  ASSERT_EQ(Lote(*motor,
                 "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA) VALUES ('NP', '1', 'A') "
                 "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA) VALUES ('NP', '2', 'A') "
                 "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA) VALUES ('NP', '3', 'B')",
                 &afectados)
                .Count(),
            0);
  EXPECT_EQ(afectados, 3);
  // The value 'a' matches the two rows whose CUENTA is 'A', so the comparison ignores case and 2
  // rows are counted.
  ASSERT_EQ(Lote(*motor, "UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO = 'AUTO' WHERE CUENTA = 'a'",
                 &afectados)
                .Count(),
            0);
  EXPECT_EQ(afectados, 2);
  // Two inserts, a SELECT and a DELETE of both rows give 1 + 1 + 0 + 2 = 4. The SELECT adds
  // nothing.
  ASSERT_EQ(Lote(*motor,
                 std::string(kMoneda1) + " " + std::string(kMoneda2) +
                     " SELECT * FROM TA_MONEDAS DELETE FROM TA_MONEDAS",
                 &afectados)
                .Count(),
            0);
  EXPECT_EQ(afectados, 4);
  // EjecutarSentencia returns the row count directly: one row, CUENTA 'B', deleted through the
  // view.
  EXPECT_EQ(motor->EjecutarSentencia("DELETE FROM V_MV_CPTE WHERE CUENTA = 'B'"), 1);
}

TEST_F(MotorSqliteTest, ElCursorTipaLosValoresSegunLasColumnas) {
  // ANULADA is left unset so its default is read back. FECHAESTFIN gets an empty text and CANTIDAD
  // a quoted number.
  ASSERT_EQ(Lote(*motor,
                 "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, FECHAESTFIN, "
                 "CUENTA, NOMBRE, IMPORTE) VALUES ('NP', '0001', NULL, '05/03/2024 10:30:00', '', "
                 "'C1', 'José Pérez', 121.5) "
                 "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, SECUENCIA, CANTIDAD, ALICIVA) "
                 "VALUES ('NP', '0001', 1, '2.5', 21)")
                .Count(),
            0);
  // The query mixes plain columns, a conversion and an arithmetic expression, written in SQL
  // Server's dialect with its with(nolock) hint.
  const Filas filas = Leer(*motor,
                           "SELECT c.FECHA, c.FECHAESTFIN, c.IMPORTE, c.ANULADA, c.NOMBRE, "
                           "c.IDCOMPLEMENTO, l.SECUENCIA, l.CANTIDAD, l.ALICIVA, "
                           "CONVERT(INT, c.ANULADA) AS n, c.IMPORTE * 2 AS doble "
                           "FROM V_MV_CPTE c with(nolock) JOIN V_MV_CPTEINSUMOS l "
                           "ON l.TC = c.TC AND l.IDCOMPROBANTE = c.IDCOMPROBANTE");
  ASSERT_EQ(filas.size(), 1u);
  // Values follow the declared column types. The date text becomes a FechaHora, the empty
  // FECHAESTFIN the 1900-01-01 date, and the unset ANULADA false. Money columns become a Moneda
  // scaled by 10,000: 121.5 gives 1215000 and 21 gives 210000. The quoted '2.5' becomes a double.
  // Expressions have no column type, so CONVERT gives int64 0 and IMPORTE * 2 the double 243.0.
  const std::vector<Valor> esperados = {
      Valor(FechaHora{2024, 3, 5, 10, 30, 0}),
      Valor(FechaHora{1900, 1, 1, 0, 0, 0}),
      Valor(Moneda{1215000}),
      Valor(false),
      Valor("José Pérez"),
      Valor::Nulo(),
      Valor(std::int64_t{1}),
      Valor(2.5),
      Valor(Moneda{210000}),
      Valor(std::int64_t{0}),
      Valor(243.0),
  };
  EXPECT_EQ(filas[0], esperados);
}

TEST_F(MotorSqliteTest, LosParametrosVanYVuelvenConSuTipo) {
  // A scratch table with one column for each type the parameters are bound as.
  ASSERT_EQ(Lote(*motor,
                 "CREATE TABLE prueba (t VARCHAR(20), e INTEGER, d FLOAT, m MONEY, f DATETIME, "
                 "b BIT, n VARCHAR(5))")
                .Count(),
            0);
  // The text holds a quote, the date is a leap day, and the last value is NULL in a VARCHAR
  // column.
  const std::vector<Valor> valores = {
      Valor("Ñandú 'x'"),
      Valor(std::int64_t{42}),
      Valor(2.25),
      Valor(Moneda{123456}),
      Valor(FechaHora{2024, 2, 29, 23, 59, 58}),
      Valor(true),
      Valor::Nulo(),
  };
  EXPECT_EQ(motor->EjecutarSentencia("INSERT INTO prueba VALUES (?, ?, ?, ?, ?, ?, ?)", valores),
            1);
  const std::vector<Valor> clave = {Valor(std::int64_t{42})};
  // Reading the row back by its integer key returns every value with the type it was bound with.
  // Filas{valores} is a single row.
  EXPECT_EQ(Leer(*motor, "SELECT * FROM prueba WHERE e = ?", clave), Filas{valores});
  EXPECT_EQ(Leer(*motor, "SELECT f FROM prueba")[0][0], Valor(FechaHora{2024, 2, 29, 23, 59, 58}));

  // A placeholder with no value throws kLlamadaNoValida.
  try {
    motor->EjecutarSentencia("INSERT INTO prueba (t) VALUES (?)");
    ADD_FAILURE() << "a missing parameter went unnoticed";
  } catch (const ErrorEjecucion& error) {
    EXPECT_EQ(error.Numero(), nro_error::kLlamadaNoValida);
  }
  // A value with no placeholder also throws, so the parameter count must match exactly.
  EXPECT_THROW(Leer(*motor, "SELECT * FROM prueba", clave), ErrorEjecucion);
}

TEST_F(MotorSqliteTest, LasColumnasSeLlamanComoLasDaLaConsulta) {
  // Each column is named as the query writes it: the alias c, Descripcion without its table
  // prefix, and Codigo without its brackets.
  auto cursor = motor->Consultar(
      "SELECT Codigo AS c, TA_MONEDAS.Descripcion, [Codigo] FROM TA_MONEDAS with(nolock)");
  EXPECT_EQ(cursor->Columnas(), (std::vector<std::string>{"c", "Descripcion", "Codigo"}));
  std::vector<Valor> fila;
  // The table is empty, so Siguiente returns false at once and keeps returning false when asked
  // again.
  EXPECT_FALSE(cursor->Siguiente(fila));
  EXPECT_FALSE(cursor->Siguiente(fila)) << "the end stays the end";
}

TEST_F(MotorSqliteTest, ElCursorSigueLeyendoAunqueSeCierreLaConexion) {
  ASSERT_EQ(Lote(*motor, std::string(kMoneda1) + " " + std::string(kMoneda2)).Count(), 0);
  // The cursor is opened, and then the MotorSqlite that made it is destroyed. Its rows must still
  // arrive, in ORDER BY order.
  auto cursor = motor->Consultar("SELECT Codigo FROM TA_MONEDAS ORDER BY Codigo");
  motor.reset();
  std::vector<Valor> fila;
  ASSERT_TRUE(cursor->Siguiente(fila));
  EXPECT_EQ(fila, std::vector<Valor>{Valor("1")});
  ASSERT_TRUE(cursor->Siguiente(fila));
  EXPECT_EQ(fila, std::vector<Valor>{Valor("2")});
  EXPECT_FALSE(cursor->Siguiente(fila));
}

// Consultar accepts exactly one statement. Two statements, or a text that is only a comment, fail
// with the syntax number. A stored-procedure call fails with the same number a batch gives for it.
TEST_F(MotorSqliteTest, UnaConsultaQueFallaLevantaElErrorConSusRegistros) {
  static const struct {
    const char* nombre;
    const char* sql;
    std::int32_t nativo;
  } casos[] = {
      {"tabla inexistente", "SELECT * FROM NO_EXISTE", 208},
      {"dos sentencias", "SELECT 1 SELECT 2", 102},
      {"ninguna sentencia", " -- nada", 102},
      {"procedimiento", "EXEC sp_helpdb", 2812},
  };
  for (const auto& caso : casos) {
    try {
      (void)motor->Consultar(caso.sql);
      ADD_FAILURE() << caso.nombre << ": no error";
    } catch (const ErrorDeBase& error) {
      // The thrown ErrorDeBase carries the single error record, and its own number is that
      // record's category number.
      ASSERT_EQ(error.Registros().size(), 1u) << caso.nombre;
      EXPECT_EQ(error.Registros()[0].NativeError, caso.nativo) << caso.nombre;
      EXPECT_EQ(error.Numero(), error.Registros()[0].Number) << caso.nombre;
    }
  }
}

// The same INSERT text runs 100 times. The table is then dropped and recreated with an extra
// column, and the next run of that text must act on the new table.
TEST_F(MotorSqliteTest, UnaSentenciaRepetidaSigueValiendoTrasCambiarElEsquema) {
  const std::string insertar = "INSERT INTO prueba (a) VALUES (?)";
  ASSERT_EQ(Lote(*motor, "CREATE TABLE prueba (a INTEGER)").Count(), 0);
  for (int i = 0; i < 100; ++i) {
    const Valor valor(i);
    ASSERT_EQ(motor->EjecutarSentencia(insertar, {&valor, 1}), 1);
  }
  ASSERT_EQ(Lote(*motor, "DROP TABLE prueba CREATE TABLE prueba (a INTEGER, b INTEGER)").Count(),
            0);
  const Valor valor(7);
  EXPECT_EQ(motor->EjecutarSentencia(insertar, {&valor, 1}), 1);
  // The int parameter comes back as int64 7, and the new column b is NULL.
  EXPECT_EQ(Leer(*motor, "SELECT a, b FROM prueba"),
            (Filas{{Valor(std::int64_t{7}), Valor::Nulo()}}));
}

// A query asked again with the same text runs on the statement prepared for
// the first one: whatever came before, it starts afresh with its own values.
TEST_F(MotorSqliteTest, UnaConsultaRepetidaEmpiezaDeNuevoConSusValores) {
  // Three currencies, codes '1' to '3', so each starting code leaves a known tail.
  ASSERT_EQ(Lote(*motor, std::string(kMoneda1) + " " + std::string(kMoneda2) +
                             " INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('3', 'Reales')")
                .Count(),
            0);
  const std::string consulta = "SELECT Codigo FROM TA_MONEDAS WHERE Codigo >= ? ORDER BY Codigo";
  // Each call binds its own starting code to the same text, so every cursor may get the same
  // prepared statement.
  const auto abrir = [&](const char* desde) {
    const Valor valor(desde);
    return motor->Consultar(consulta, {&valor, 1});
  };
  // Reads a cursor to its end and concatenates the codes.
  const auto resto = [](Cursor& cursor) {
    std::string codigos;
    for (std::vector<Valor> fila; cursor.Siguiente(fila);) codigos += fila.at(0).Texto();
    return codigos;
  };
  EXPECT_EQ(resto(*abrir("1")), "123") << "leída hasta el final";
  {
    // This cursor is read once and dropped at '2'. The next run of the text must start from the
    // first row, not carry on after '2'.
    auto dejada = abrir("2");
    std::vector<Valor> fila;
    ASSERT_TRUE(dejada->Siguiente(fila));
    EXPECT_EQ(fila.at(0), Valor("2"));
  }
  EXPECT_EQ(resto(*abrir("1")), "123") << "tras una dejada a medias";
  // The outer cursor stays after '1' while an inner cursor runs the same text. The inner gets only
  // '3' and the outer still yields '2' and '3', so the two cannot share one statement's position.
  auto exterior = abrir("1");
  std::vector<Valor> fila;
  ASSERT_TRUE(exterior->Siguiente(fila));
  EXPECT_EQ(resto(*abrir("3")), "3") << "la misma consulta, anidada";
  EXPECT_EQ(resto(*exterior), "23") << "la exterior sigue donde estaba";

  // The added column means SELECT * must now return three columns.
  ASSERT_EQ(Lote(*motor, "ALTER TABLE TA_MONEDAS ADD COLUMN Simbolo VARCHAR(4)").Count(), 0);
  const Valor todas("");
  auto cambiada = motor->Consultar("SELECT * FROM TA_MONEDAS WHERE Codigo >= ?", {&todas, 1});
  EXPECT_EQ(cambiada->Columnas(), (std::vector<std::string>{"Codigo", "Descripcion", "Simbolo"}));
  // The column is dropped while cambiada is still open.
  ASSERT_EQ(Lote(*motor, "ALTER TABLE TA_MONEDAS DROP COLUMN Simbolo").Count(), 0);
  // Releasing the cursor before asking again lets the same text get the statement prepared for it.
  // Its column list must then follow the table as it is after the drop.
  cambiada.reset();
  cambiada = motor->Consultar("SELECT * FROM TA_MONEDAS WHERE Codigo >= ?", {&todas, 1});
  EXPECT_EQ(cambiada->Columnas(), (std::vector<std::string>{"Codigo", "Descripcion"}))
      << "la sentencia guardada se prepara de nuevo para el esquema cambiado";
  // The first row holds only the two remaining values.
  ASSERT_TRUE(cambiada->Siguiente(fila));
  EXPECT_EQ(fila, (std::vector<Valor>{Valor("1"), Valor("Pesos")}));
}

// The name is matched against the station's own without case, "ESTACION" against "estacion". Any
// other name throws an ErrorDeBase whose first record carries native number 911.
TEST_F(MotorSqliteTest, SoloAceptaSuPropiaBaseComoBasePorDefecto) {
  EXPECT_NO_THROW(motor->FijarBaseDefecto("ESTACION"));
  try {
    motor->FijarBaseDefecto("KT_JWHLTTUEHPMD");
    ADD_FAILURE() << "another database was accepted";
  } catch (const ErrorDeBase& error) {
    EXPECT_EQ(error.Registros().at(0).NativeError, 911);
  }
}

}  // namespace
}  // namespace tolvane

// The contract of the connection component, written once and run on every
// backend that reaches a station database here: the embedded SQLite backend,
// and the ODBC backend through the real unixODBC driver manager and Debian's
// SQLite ODBC driver (libsqliteodbc). SQL Server's own answers, which no
// server here can give, are in odbc/LoteServidorTest.cpp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ErrorEjecucion.h"
#include "components/sqlite/MotorSqlite.h"
#include "components/sqlite/UbicacionBase.h"
#include "odbc/FuentesOdbc.h"
#include "os/Archivos.h"
#include "suite/clsConexion.h"
#include "suite/clsUtiles.h"
#include "support/PlataformaDePrueba.h"
#include "sync/LectorPedidos.h"

namespace tolvane {
namespace {

// One backend the contract runs on.
struct Respaldo {
  // Becomes the test name suffix through NombreDelMotor, so it must stay a valid gtest parameter
  // name: letters, digits and underscores only.
  const char* nombre;
  // Connects `conexion` to the station `base` of the test's data folder.
  bool (*conectar)(Enlace& conexion, const std::string& base);
};

void PrintTo(const Respaldo& respaldo, std::ostream* salida) {
  *salida << respaldo.nombre;
}

// Creates the station file only when it is missing. A second connection to the same base, such as
// CnnAux in the lock test, then opens the file the first one uses instead of building another.
bool Embebido(Enlace& conexion, const std::string& base) {
  if (!std::filesystem::exists(ArchivoDeBase(Os(), base))) CrearEstacion(Os(), base);
  conexion.BaseDeDatos = base;
  return conexion.Conectar();
}

// Each entry instantiates both suites once, giving names like
// Motores/ConexionTest.RecordsetDeSoloAvance/Sqlite.
const Respaldo kMotores[] = {{"Sqlite", Embebido}, {"OdbcSqlite", prueba::ConectarPorOdbc}};

// The suite's connection component (Cnn, its positional parameters), on the
// suite's default session.
class ConexionTest : public prueba::PruebaConPlataforma,
                     public ::testing::WithParamInterface<Respaldo> {
 protected:
  ConexionTest() : PruebaConPlataforma(SesionDeLaSuite{}) {}

  // User and password are set before connecting. A fatal assertion here skips the test body, so no
  // test runs on an unconnected Cnn().
  void SetUp() override {
    Cnn().Usuario = "vendedor1";
    Cnn().Password = "secreta";
    ASSERT_TRUE(Conectar(Cnn(), "estacion")) << Cnn().UltimoError();
  }

  // GetParam() is static in WithParamInterface, so this static helper can still pick the current
  // backend's connect function.
  static bool Conectar(clsConexion& conexion, const std::string& base) {
    return GetParam().conectar(conexion, base);
  }

  // The query must name its count column "n". Only the first row is read, converted with the
  // session's regional settings. A failing query throws out of here, as AbrirRecordset does for a
  // missing table.
  int Contar(const std::string& sql) {
    Recordset rs;
    Cnn().AbrirRecordset(sql, rs);
    return static_cast<int>(rs.Dato("n").AEntero(sesion.Sistema().regional));
  }

  // Each call through Cnn() replaces this collection, as the next test checks, so read it right
  // after the call whose errors matter.
  Errores& Errors() { return Cnn().conexion().Errors(); }

  // The descriptions of the errors of the last call, for failure messages.
  std::string Descripciones() {
    std::string texto;
    for (int i = 0; i < Errors().Count(); ++i) texto += Errors().Item(i).Description + "\n";
    return texto;
  }
};

TEST_P(ConexionTest, ElMotorEsSqliteYNoSeLeeComoOracle) {
  EXPECT_TRUE(Cnn().Conectado());
  EXPECT_EQ(Cnn().Motor(), "SQLite");
  EXPECT_EQ(BuscarSinMayusculas(Cnn().Motor(), "oracle"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(carpeta.Ruta() / "datos" / "estacion.db"));
}

// Statements in one batch are split on CRLF. The first repeats code '1' and fails on its own while
// the second still runs, so afectados ends at 1 and only one error is listed.
TEST_P(ConexionTest, ErrorsSoloTieneLosErroresDeLaUltimaLlamada) {
  Cnn().Ejecutar("INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos')");
  EXPECT_EQ(Errors().Count(), 0);
  long afectados = 0;
  Cnn().Ejecutar(
      "\r\nINSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'otra vez')"
      "\r\nINSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('2', 'Dólares')",
      afectados);
  ASSERT_EQ(Errors().Count(), 1);
  EXPECT_EQ(Errors().Item(0).NativeError, 2627);
  EXPECT_EQ(Errors().Item(0).Number, nro_error::kViolacionIntegridad);
  EXPECT_EQ(afectados, 1) << "the statement after the failing one still ran";
  // An index at or past Count() throws instead of returning an empty error.
  EXPECT_THROW((void)Errors().Item(1), ErrorEjecucion);

  Cnn().Ejecutar("UPDATE TA_MONEDAS SET Descripcion = 'Pesos' WHERE Codigo = '1'");
  EXPECT_EQ(Errors().Count(), 0) << "an earlier failure must not look like this call's";

  // A failing open both throws and records one error, and it leaves rs closed.
  Recordset rs;
  EXPECT_THROW(Cnn().AbrirRecordset("SELECT * FROM NO_EXISTE", rs), ErrorEjecucion);
  ASSERT_EQ(Errors().Count(), 1);
  EXPECT_EQ(Errors().Item(0).NativeError, 208);
  EXPECT_EQ(Errors().Item(0).Number, nro_error::kObjetoNoExiste);
  EXPECT_FALSE(rs.Abierto());
  Cnn().AbrirRecordset("SELECT COUNT(*) AS n FROM TA_MONEDAS", rs);
  EXPECT_EQ(Errors().Count(), 0);
}

// The table is still empty, so the recordset starts at both Bof and Eof and has no current row to
// read.
TEST_P(ConexionTest, RecordsetDeSoloAvance) {
  Recordset rs;
  Cnn().AbrirRecordset("SELECT Codigo, Descripcion FROM TA_MONEDAS", rs, nullptr, 0, 1, -1, true);
  EXPECT_TRUE(rs.Bof());
  EXPECT_TRUE(rs.Eof());
  EXPECT_THROW((void)rs.Dato("Codigo"), ErrorEjecucion);

  // The two INSERTs are separated only by a space, with no line break, and the batch must still
  // run both.
  Cnn().Ejecutar(
      "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos') "
      "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('2', 'Dólares')");
  ASSERT_EQ(Errors().Count(), 0) << Descripciones();
  Cnn().AbrirRecordset("SELECT Codigo, Descripcion FROM TA_MONEDAS ORDER BY Codigo", rs);
  EXPECT_FALSE(rs.Bof());
  // Field lookup ignores case: "CODIGO" and "descripcion" find Codigo and Descripcion.
  EXPECT_EQ(rs.Dato("CODIGO").ATexto(sesion.Sistema().regional), "1");
  EXPECT_EQ(rs.Fields("descripcion").Value().ATexto(sesion.Sistema().regional), "Pesos");
  try {
    (void)rs.Dato("NoHay");
    ADD_FAILURE() << "an unknown field was found";
  } catch (const ErrorEjecucion& error) {
    EXPECT_EQ(error.Numero(), nro_error::kElementoNoEncontrado);
  }
  rs.MoveNext();
  EXPECT_EQ(rs.Dato("Descripcion").ATexto(sesion.Sistema().regional), "Dólares");
  rs.MoveFirst();
  EXPECT_EQ(rs.Dato("Codigo").ATexto(sesion.Sistema().regional), "1")
      << "MoveFirst goes back to the first row";
  // From row 1 of 2, the first MoveNext lands on row 2 and the second passes the end. A third
  // MoveNext past Eof throws.
  rs.MoveNext();
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_FALSE(rs.Bof());
  EXPECT_THROW(rs.MoveNext(), ErrorEjecucion);
  EXPECT_THROW(rs.Fields("Codigo") = Valor("3"), ErrorEjecucion) << "read-only recordset";
  // Once closed, even Eof() throws.
  Cnn().CerrarRecordset(rs);
  EXPECT_THROW((void)rs.Eof(), ErrorEjecucion);
}

// Both backends must accept the with(nolock) hint in the query.
TEST_P(ConexionTest, UnaConsultaConParametrosSeRepiteConOtrosValores) {
  Cnn().Ejecutar(
      "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos') "
      "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('2', 'Dólares') "
      "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('3', 'Reales')");
  ASSERT_EQ(Errors().Count(), 0) << Descripciones();
  const std::string sql =
      "SELECT Codigo, Descripcion FROM TA_MONEDAS with(nolock) WHERE Codigo >= ? ORDER BY Codigo";
  // valor goes out of scope when the lambda returns, yet MoveFirst later still expects the query
  // to repeat with "2".
  const auto abrir = [&](Recordset& rs, const char* desde) {
    const Valor valor(desde);
    Cnn().AbrirRecordset(sql, {&valor, 1}, rs);
  };
  Recordset rs;
  abrir(rs, "2");
  // The position is looked up once and reused after the recordset is reopened with "3", since the
  // column list of the same query does not change.
  const std::size_t descripcion = rs.Indice("DESCRIPCION");
  EXPECT_EQ(rs.Dato(descripcion).ATexto(sesion.Sistema().regional), "Dólares");
  rs.MoveNext();
  EXPECT_EQ(rs.Dato(descripcion).ATexto(sesion.Sistema().regional), "Reales");
  rs.MoveFirst();
  EXPECT_EQ(rs.Dato("Codigo").ATexto(sesion.Sistema().regional), "2")
      << "MoveFirst asks again with the same values";
  EXPECT_THROW(rs.Fields("Codigo") = Valor("9"), ErrorEjecucion) << "read-only recordset";
  abrir(rs, "3");
  EXPECT_EQ(rs.Dato(descripcion).ATexto(sesion.Sistema().regional), "Reales");
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_THROW((void)rs.Dato(descripcion), ErrorEjecucion) << "no current row";
  // The quote-laden text is compared as one value, so it matches no Codigo and the result is empty
  // without any error.
  const Valor inyeccion("1' OR '1'='1");
  Cnn().AbrirRecordset("SELECT Codigo FROM TA_MONEDAS WHERE Codigo = ?", {&inyeccion, 1}, rs);
  EXPECT_TRUE(rs.Bof()) << "a value never changes the query";
  EXPECT_EQ(Errors().Count(), 0);

  // An empty value list for a query with one ? throws, records one error and leaves rs closed.
  EXPECT_THROW(Cnn().AbrirRecordset(sql, {}, rs), ErrorEjecucion) << "a value is missing";
  EXPECT_EQ(Errors().Count(), 1);
  EXPECT_FALSE(rs.Abierto());
}

// The first open finds no row, so AddNew and Update insert one, and Dato reads it back from the
// same recordset. The second open finds that row, and assigning without AddNew edits it. The count
// of 1 shows it was updated, not inserted again.
TEST_P(ConexionTest, AddNewYUpdateEscribenUnaFila) {
  const std::string sql = "SELECT * FROM ta_configuracion with(nolock)  WHERE CLAVE = 'TIMEOUT'";
  Recordset rs;
  Cnn().AbrirRecordset(sql, rs, nullptr, 2, 3, -1, true);
  ASSERT_TRUE(rs.Bof());
  rs.AddNew();
  rs.Fields("Clave") = Valor("TIMEOUT");
  rs.Fields("Valor") = Valor("90");
  rs.Fields("Grupo") = Valor("BaseDeDatos");
  rs.Update();
  EXPECT_EQ(rs.Dato("Valor").ATexto(sesion.Sistema().regional), "90");

  Cnn().AbrirRecordset(sql, rs, nullptr, 2, 3, -1, true);
  ASSERT_FALSE(rs.Bof());
  rs.Fields("Valor") = Valor("120");
  rs.Update();
  EXPECT_EQ(Contar("SELECT COUNT(*) AS n FROM ta_configuracion"), 1);
  EXPECT_EQ(Contar("SELECT COUNT(*) AS n FROM ta_configuracion WHERE Valor = '120'"), 1);
}

// The second AddNew repeats Codigo '9', so its Update throws. The counts show that the first row
// stays and nothing of the rejected one is left.
TEST_P(ConexionTest, UnUpdateRechazadoNoDejaNadaEscrito) {
  Recordset rs;
  Cnn().AbrirRecordset("SELECT * FROM TA_MONEDAS WHERE Codigo = '9'", rs, nullptr, 2, 3, -1, true);
  rs.AddNew();
  rs.Fields("Codigo") = Valor("9");
  rs.Fields("Descripcion") = Valor("Euros");
  rs.Update();
  rs.AddNew();
  rs.Fields("Codigo") = Valor("9");
  rs.Fields("Descripcion") = Valor("repetida");
  EXPECT_THROW(rs.Update(), ErrorEjecucion);
  EXPECT_EQ(Contar("SELECT COUNT(*) AS n FROM TA_MONEDAS"), 1);
  EXPECT_EQ(Contar("SELECT COUNT(*) AS n FROM TA_MONEDAS WHERE Descripcion = 'Euros'"), 1);
}

// Each kind of value is written through an updatable recordset and compared after reading back.
// SECUENCIA is written as Valor(1) and must come back as a 64-bit integer.
TEST_P(ConexionTest, CadaTipoDeValorVuelveComoSeGuardo) {
  const std::string sql = "SELECT * FROM mv_Asientos WHERE numero = '00000001'";
  const Valor fecha = FechaHora{2024, 3, 6, 9, 5, 7};
  const Valor importe = Moneda{-157500};
  const Valor nombre = "Añejo «Don José» 12,5 €";
  Recordset rs;
  Cnn().AbrirRecordset(sql, rs, nullptr, 2, 3, -1, true);
  rs.AddNew();
  rs.Fields("fecha") = fecha;
  rs.Fields("tc") = Valor("NCPE");
  rs.Fields("sucursal") = Valor("0001");
  rs.Fields("numero") = Valor("00000001");
  rs.Fields("letra") = Valor("A");
  rs.Fields("SECUENCIA") = Valor(1);
  rs.Fields("cabnombre") = nombre;
  rs.Fields("CUENTA") = Valor::Nulo();
  rs.Fields("importe") = importe;
  rs.Fields("Estado") = Valor(std::int64_t{2});
  rs.Fields("conciliado") = Valor(true);
  rs.Update();

  Cnn().AbrirRecordset(sql, rs);
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.Dato("fecha"), fecha);
  EXPECT_EQ(rs.Dato("importe"), importe);
  EXPECT_EQ(rs.Dato("cabnombre"), nombre);
  EXPECT_EQ(rs.Dato("CUENTA"), Valor::Nulo());
  EXPECT_EQ(rs.Dato("Estado"), Valor(std::int64_t{2}));
  EXPECT_EQ(rs.Dato("conciliado"), Valor(true));
  EXPECT_EQ(rs.Dato("SECUENCIA"), Valor(std::int64_t{1}));

  // The same texts written as literals of a batch.
  Cnn().Ejecutar("INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('EUR', 'Euro € ñandú')");
  ASSERT_EQ(Errors().Count(), 0) << Descripciones();
  EXPECT_EQ(Cnn().ObtenerDato("TA_MONEDAS", "EUR", "Descripcion", "Codigo", 8, "", true, 0),
            Valor("Euro € ñandú"));
}

TEST_P(ConexionTest, LasTransaccionesSeAbrenYCierranEnLlamadasDistintas) {
  // As the script runner sends them: BEGIN in the batch, COMMIT or ROLLBACK
  // in a call of its own; nested BEGINs count up as on SQL Server.
  static const struct {
    // Used only in failure messages.
    const char* caso;
    std::vector<const char*> llamadas;
    // Rows left in TA_MONEDAS once all the calls have run.
    int filas;
    int errores;  // in the last call
  } casos[] = {
      {"confirmada",
       {"BEGIN TRANSACTION \r\r\rINSERT INTO TA_MONEDAS (Codigo) VALUES ('1')\r",
        "COMMIT TRANSACTION"},
       1,
       0},
      {"deshecha",
       {"BEGIN TRANSACTION \r\r\rINSERT INTO TA_MONEDAS (Codigo) VALUES ('1')\r",
        "ROLLBACK TRANSACTION"},
       0,
       0},
      {"anidada",
       {"BEGIN TRANSACTION BEGIN TRANSACTION", "INSERT INTO TA_MONEDAS (Codigo) VALUES ('1')",
        "COMMIT TRANSACTION", "ROLLBACK TRANSACTION"},
       0,
       0},
      {"confirmar sin abrir", {"COMMIT TRANSACTION"}, 0, 1},
      {"deshacer sin abrir", {"ROLLBACK TRANSACTION"}, 0, 0},
  };
  for (const auto& caso : casos) {
    for (const char* llamada : caso.llamadas) Cnn().Ejecutar(llamada);
    // Only the last call's errors are checked, since every call replaces them.
    EXPECT_EQ(Errors().Count(), caso.errores) << caso.caso << "\n" << Descripciones();
    EXPECT_EQ(Contar("SELECT COUNT(*) AS n FROM TA_MONEDAS"), caso.filas) << caso.caso;
    // Each case closes what it opened, so this DELETE runs outside any transaction and resets the
    // table for the next case.
    Cnn().Ejecutar("DELETE FROM TA_MONEDAS");
  }
}

TEST_P(ConexionTest, LasSentenciasDelArchivoDeTransferenciaEntranUnaVez) {
  const std::vector<std::string> sentencias = LeerSentencias(
      prueba::LeerBytes(std::filesystem::path(TOLVANE_FIXTURES_DIR) / "PEDIDOS_esperado.TXT"));
  ASSERT_FALSE(sentencias.empty());
  std::string lote;
  // Each statement is prefixed with CRLF, the separator the batch splits on.
  for (const std::string& sentencia : sentencias) lote += "\r\n" + sentencia;

  Cnn().Ejecutar(lote);
  ASSERT_EQ(Errors().Count(), 0) << Descripciones();
  Recordset rs;
  Cnn().AbrirRecordset("SELECT * FROM V_MV_CPTE WHERE IDCOMPROBANTE = '0001-00000002'", rs);
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.Dato("NOMBRE"), Valor("O'Brien, Patricio"));
  EXPECT_EQ(rs.Dato("IMPORTE"), Valor(Moneda{-157500}));
  EXPECT_EQ(rs.Dato("FECHA"), Valor(FechaHora{2024, 3, 6, 9, 5, 7}));
  // The view changes its table through a trigger, and that counts as a
  // changed row: an updatable recordset finds the row it edits.
  Cnn().AbrirRecordset("SELECT * FROM V_MV_CPTE WHERE IDCOMPROBANTE = '0001-00000002'", rs, nullptr,
                       2, 3, -1, true);
  rs.Fields("NOMBRE") = Valor("O'Brien, Patricio José");
  EXPECT_NO_THROW(rs.Update());
  EXPECT_EQ(Contar("SELECT COUNT(*) AS n FROM V_MV_CPTE WHERE NOMBRE = 'O''Brien, Patricio José'"),
            1);
  const int cabeceras = Contar("SELECT COUNT(*) AS n FROM V_MV_CPTE");
  const int renglones = Contar("SELECT COUNT(*) AS n FROM V_MV_CPTEINSUMOS");
  // Each statement adds exactly one header or one line row, so the two view counts add up to the
  // number of statements.
  EXPECT_EQ(static_cast<std::size_t>(cabeceras + renglones), sentencias.size());

  // A second import: every statement fails as a duplicate, each one on its
  // own, and nothing is added.
  Cnn().Ejecutar(lote);
  // One error per statement shows that each duplicate failed separately and none stopped the rest.
  ASSERT_EQ(static_cast<std::size_t>(Errors().Count()), sentencias.size()) << Descripciones();
  for (int i = 0; i < Errors().Count(); ++i) {
    EXPECT_EQ(Errors().Item(i).NativeError, 2627) << Errors().Item(i).Description;
  }
  EXPECT_EQ(Contar("SELECT COUNT(*) AS n FROM V_MV_CPTE"), cabeceras);
}

TEST_P(ConexionTest, UnaBaseBloqueadaAgotaElTiempoDeEsperaDelComando) {
  // CnnAux reaches the same file, because Embebido creates it only when it is missing.
  ASSERT_TRUE(Conectar(CnnAux(), "estacion")) << CnnAux().UltimoError();
  // The transaction stays open after this call, so CnnAux keeps its lock on the file.
  CnnAux().Ejecutar("BEGIN TRANSACTION INSERT INTO TA_MONEDAS (Codigo) VALUES ('1')");
  ASSERT_EQ(CnnAux().conexion().Errors().Count(), 0);

  // With the command timeout set to 1, Cnn's insert waits on that lock and then fails with
  // kTiempoAgotado.
  Cnn().conexion().CommandTimeout(1);
  Cnn().Ejecutar("INSERT INTO TA_MONEDAS (Codigo) VALUES ('2')");
  ASSERT_EQ(Errors().Count(), 1) << "the lock is held";
  EXPECT_EQ(Errors().Item(0).Number, nro_error::kTiempoAgotado) << Descripciones();

  // Rolling back releases the lock and undoes '1', so inserting '2' now succeeds.
  CnnAux().Ejecutar("ROLLBACK TRANSACTION");
  Cnn().Ejecutar("INSERT INTO TA_MONEDAS (Codigo) VALUES ('2')");
  EXPECT_EQ(Errors().Count(), 0) << Descripciones();
}

TEST_P(ConexionTest, UnTextoLargoVuelveEntero) {
  // The whole phrase is appended each pass, so the text ends just past 12000 bytes. It includes
  // multi-byte UTF-8 characters, the emoji among them.
  std::string largo;
  while (largo.size() < 12000) largo += "Añejo «ñandú» 12,5 € 😀 ";
  Recordset rs;
  Cnn().AbrirRecordset("SELECT * FROM AUX_ERR", rs, nullptr, 2, 3, -1, true);
  rs.AddNew();
  rs.Fields("Proceso") = Valor("prueba");
  rs.Fields("SQL") = Valor(largo);
  rs.Update();
  Cnn().AbrirRecordset("SELECT SQL FROM AUX_ERR WHERE Proceso = 'prueba'", rs);
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.Dato("SQL"), Valor(largo));
}

// The connection's own base is accepted in any letter case, and any other name throws. The final
// count shows the connection still works after both calls.
TEST_P(ConexionTest, LaBaseDefectoEsLaPropiaYElAislamientoSeAcepta) {
  EXPECT_NO_THROW(Cnn().conexion().DefaultDatabase("ESTACION"));
  EXPECT_THROW(Cnn().conexion().DefaultDatabase("OTRA"), ErrorEjecucion);
  EXPECT_NO_THROW(Cnn().conexion().IsolationLevel(256));
  EXPECT_EQ(Contar("SELECT COUNT(*) AS n FROM TA_MONEDAS"), 0);
}

// The value is wrapped in the delimiter and each delimiter inside it is doubled. For "''", the two
// quotes become four and the wrapping adds two more, giving six. An empty delimiter leaves the
// value as it is.
TEST_P(ConexionTest, FormatearValorDuplicaElDelimitador) {
  static const struct {
    const char* valor;
    const char* delimitador;
    const char* esperado;
  } casos[] = {
      {"Pesos", "'", "'Pesos'"}, {"O'Brien", "'", "'O''Brien'"},
      {"''", "'", "''''''"},     {"", "'", "''"},
      {"sin", "", "sin"},        {"a\"b", "\"", "\"a\"\"b\""},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(Cnn().FormatearValor(caso.valor, caso.delimitador), caso.esperado) << caso.valor;
  }
}

// A key with no row gives an empty Valor(). The injected key is used as a value, so it matches
// nothing.
TEST_P(ConexionTest, ObtenerDatoBuscaPorClaveSinQueElValorCambieLaConsulta) {
  Cnn().Ejecutar("INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos')");
  EXPECT_EQ(Cnn().ObtenerDato("TA_MONEDAS", "1", "Descripcion", "Codigo", 8, "", true, 0),
            Valor("Pesos"));
  EXPECT_EQ(Cnn().ObtenerDato("TA_MONEDAS", "7", "Descripcion", "Codigo", 8, "", true, 0), Valor());
  EXPECT_EQ(
      Cnn().ObtenerDato("TA_MONEDAS", "x' OR '1'='1", "Descripcion", "Codigo", 8, "", true, 0),
      Valor());
}

// This fixture has no SetUp connection, so each test connects by itself to the base it needs.
class ConexionFallida : public prueba::PruebaConPlataforma,
                        public ::testing::WithParamInterface<Respaldo> {
 protected:
  ConexionFallida() : PruebaConPlataforma(SesionDeLaSuite{}) {}
};

// A 4096-byte file of 'x' is no database. The connect fails with a message that must not contain
// the password, Motor stays empty, Ejecutar throws, and the file is left byte for byte as it was.
TEST_P(ConexionFallida, UnArchivoQueNoEsUnaBaseDaUnErrorClaroSinLaContrasena) {
  prueba::EscribirBytes(carpeta.Ruta() / "datos" / "roto.db", std::string(4096, 'x'));
  Cnn().Password = "secreta";
  EXPECT_FALSE(GetParam().conectar(Cnn(), "roto"));
  EXPECT_FALSE(Cnn().Conectado());
  EXPECT_FALSE(Cnn().UltimoError().empty());
  EXPECT_EQ(Cnn().UltimoError().find("secreta"), std::string::npos);
  EXPECT_EQ(Cnn().Motor(), "");
  EXPECT_THROW(Cnn().Ejecutar("SELECT 1"), ErrorEjecucion);
  EXPECT_EQ(prueba::LeerBytes(carpeta.Ruta() / "datos" / "roto.db"), std::string(4096, 'x'));
}

std::string NombreDelMotor(const ::testing::TestParamInfo<Respaldo>& info) {
  return info.param.nombre;
}

INSTANTIATE_TEST_SUITE_P(Motores, ConexionTest, ::testing::ValuesIn(kMotores), NombreDelMotor);
INSTANTIATE_TEST_SUITE_P(Motores, ConexionFallida, ::testing::ValuesIn(kMotores), NombreDelMotor);

}  // namespace
}  // namespace tolvane

/*
 * Tests the suite's SQL helpers. AgregarCampo fills the process-wide ListaCampos, and
 * ArmarSentencia turns it into an INSERT or UPDATE appended to ScriptSQL. CondicionLista joins
 * per-value conditions, NombreServidor extracts a server name, AdaptarSQL rewrites row limits and
 * LEN for one engine, and the date helpers format patterns. SetUp resets both shared lists to a
 * single empty entry before each test because they outlive a test. The engine rewrite is reached
 * by installing a backend factory whose backend only reports its engine name, and TearDown
 * restores the real factory afterwards.
 */
#include <gtest/gtest.h>

#include "base/ErrorEjecucion.h"
#include "base/Regional.h"
#include "components/motores/MotoresReales.h"
#include "components/sqlite/MotorSqlite.h"
#include "data/ConstructoresSql.h"
#include "suite/Datos.h"
#include "suite/SesionPorDefecto.h"
#include "suite/clsConexion.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

using Campos = std::vector<std::pair<std::string, std::string>>;

// The suite's statement builders on its process-wide field list and
// script (ListaCampos, ScriptSQL), on the suite's default session.
class ConstructoresSqlTest : public prueba::PruebaConPlataforma {
 protected:
  ConstructoresSqlTest() : PruebaConPlataforma(SesionDeLaSuite{}) {}

  void SetUp() override {
    // Both lists start with one empty element. The checks expect ListaCampos to return to this
    // single blank entry after each statement, and ScriptSQL to keep its empty first line with
    // statements appended after it.
    ListaCampos().assign(1, CampoValor{});
    ScriptSQL().assign(1, "");
  }
};

// Adds the columns through AgregarCampo (the first with primero) and returns
// the statement ArmarSentencia appends.
std::string Armar(const Campos& campos, const std::string& tabla, bool esUpdate,
                  std::string& condicion) {
  bool primero = true;
  for (const auto& [campo, valor] : campos) {
    // AgregarCampo takes the value by reference and strips its apostrophes, so each call gets a
    // copy and the case table stays as written.
    std::string copia = valor;
    AgregarCampo(campo, copia, "'", primero);
    primero = false;
  }
  // A last argument of false empties ListaCampos back to one blank entry once the statement is
  // built, which SentenciasConLosTextosExactos checks after every case.
  ArmarSentencia(ListaCampos(), ScriptSQL(), tabla, esUpdate, condicion, false);
  // The statement just built is the last element of ScriptSQL.
  return ScriptSQL().back();
}

TEST_F(ConstructoresSqlTest, SentenciasConLosTextosExactos) {
  // For updates, a bare condition gets " WHERE " in front of it, and that prefixed text is also
  // written back to condicion; a condition that already starts with where is used as it stands. A
  // value equal to null in any case becomes the bare word Null, and apostrophes are removed, not
  // escaped.
  static const struct {
    const char* nombre;
    Campos campos;
    bool esUpdate;
    const char* condicion;
    const char* sentencia;
    const char* condicionDevuelta;
  } casos[] = {
      {"insert de una columna",
       {{"Usuario", "ana"}},
       false,
       "",
       "INSERT INTO T (Usuario) VALUES ('ana')",
       ""},
      {"insert de tres columnas",
       {{"A", "1"}, {"B", "dos"}, {"C", "null"}},
       false,
       "",
       "INSERT INTO T (A,B,C) VALUES ('1','dos',Null)",
       ""},
      {"NULL en cualquier caso", {{"A", "nUlL"}}, false, "", "INSERT INTO T (A) VALUES (Null)", ""},
      {"apóstrofo quitado",
       {{"Nombre", "O'Brien"}},
       false,
       "",
       "INSERT INTO T (Nombre) VALUES ('OBrien')",
       ""},
      {"update de una columna",
       {{"A", "1"}},
       true,
       "Id = 3",
       "UPDATE T SET A = '1'  WHERE Id = 3",
       " WHERE Id = 3"},
      {"update de dos columnas",
       {{"A", "1"}, {"B", "x"}},
       true,
       "Id = 3",
       "UPDATE T SET A = '1',B = 'x'  WHERE Id = 3",
       " WHERE Id = 3"},
      {"condición con where",
       {{"A", "1"}},
       true,
       "where Id = 3",
       "UPDATE T SET A = '1' where Id = 3",
       "where Id = 3"},
      {"condición vacía", {{"A", "1"}}, true, "", "UPDATE T SET A = '1'  WHERE ", " WHERE "},
  };
  for (const auto& caso : casos) {
    std::string condicion = caso.condicion;
    EXPECT_EQ(Armar(caso.campos, "T", caso.esUpdate, condicion), caso.sentencia) << caso.nombre;
    EXPECT_EQ(condicion, caso.condicionDevuelta) << caso.nombre;
    // After each statement the field list is back to its single empty entry, so the next case
    // builds from scratch.
    ASSERT_EQ(ListaCampos().size(), 1u) << caso.nombre;
    EXPECT_TRUE(ListaCampos()[0].Campo.empty() && ListaCampos()[0].Valor.empty()) << caso.nombre;
  }
  // Eight cases plus the initial empty line give nine entries.
  EXPECT_EQ(ScriptSQL().size(), std::size(casos) + 1) << "each statement is appended";
  EXPECT_EQ(ScriptSQL().front(), "");
}

TEST_F(ConstructoresSqlTest, AgregarCampoDejaElValorDelLlamadorSinApostrofos) {
  std::string valor = "D'Angelo 'x'";
  // The caller's string changes in place: every apostrophe is removed before the value is wrapped
  // in the delimiter.
  AgregarCampo("Nombre", valor, "'", true);
  EXPECT_EQ(valor, "DAngelo x");
  ASSERT_EQ(ListaCampos().size(), 1u);
  EXPECT_EQ(ListaCampos()[0].Campo, "Nombre");
  EXPECT_EQ(ListaCampos()[0].Valor, "'DAngelo x'");

  std::string otro = "2";
  // With primero true the first, blank entry is filled in place and the size stays 1; with false a
  // second entry is appended.
  AgregarCampo("Caja", otro, "", false);
  ASSERT_EQ(ListaCampos().size(), 2u);
  EXPECT_EQ(ListaCampos()[1].Valor, "2") << "without a delimiter the value goes in bare";
}

TEST_F(ConstructoresSqlTest, ConservarCamposArmaDosSentenciasConLasMismasColumnas) {
  std::string valor = "1";
  AgregarCampo("A", valor, "'", true);
  std::string condicion;
  // true keeps the column list after T1's statement, so T2 is built from the same column; the
  // second call's false then clears it.
  ArmarSentencia(ListaCampos(), ScriptSQL(), "T1", false, condicion, true);
  ArmarSentencia(ListaCampos(), ScriptSQL(), "T2", false, condicion, false);
  ASSERT_EQ(ScriptSQL().size(), 3u);
  EXPECT_EQ(ScriptSQL()[1], "INSERT INTO T1 (A) VALUES ('1')");
  EXPECT_EQ(ScriptSQL()[2], "INSERT INTO T2 (A) VALUES ('1')");
}

// Each value becomes field, operator and delimited value, and the terms are joined by the
// connector. incluirNulos adds a trailing "field is null" term, omitirVacios skips blank values
// after the first one, and an empty list gives the always-true 1=1.
TEST(CondicionLista, Casos) {
  static const struct {
    const char* nombre;
    std::vector<std::string> valores;
    const char* conector;
    const char* delimitador;
    bool incluirNulos;
    bool omitirVacios;
    const char* condicion;
  } casos[] = {
      {"informe de diferencias",
       {"1", "2"},
       " OR ",
       "",
       false,
       false,
       " mv_asientos.estado=1 OR  mv_asientos.estado=2"},
      {"omitir vacíos salta el del medio",
       {"1", "  ", "3"},
       " OR ",
       "",
       false,
       true,
       " mv_asientos.estado=1 OR  mv_asientos.estado=3"},
      {"sin omitir, el vacío tiene su condición",
       {"1", "  ", "3"},
       " OR ",
       "",
       false,
       false,
       " mv_asientos.estado=1 OR  mv_asientos.estado=   OR  mv_asientos.estado=3"},
      {"el primero nunca se omite",
       {"", "2"},
       " OR ",
       "",
       false,
       true,
       " mv_asientos.estado= OR  mv_asientos.estado=2"},
      {"con delimitador y nulos",
       {"a"},
       " AND ",
       "'",
       true,
       false,
       " mv_asientos.estado='a' AND  mv_asientos.estado is null "},
      {"lista vacía", {}, " OR ", "", true, false, "1=1"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(CondicionLista(" mv_asientos.estado", "=", caso.valores, caso.conector,
                             caso.delimitador, caso.incluirNulos, caso.omitirVacios),
              caso.condicion)
        << caso.nombre;
  }
}

// A port after the colon and a protocol before the first slash are dropped, so tcp/SRV01:1433
// gives SRV01, and an empty text stays empty.
TEST(NombreServidor, Casos) {
  static const struct {
    const char* texto;
    const char* servidor;
  } casos[] = {
      {"SRV01", "SRV01"},          {"SRV01:1433", "SRV01"}, {"tcp/SRV01:1433", "SRV01"},
      {"//SRV01/XE", "/SRV01/XE"}, {"a/b/c", "b/c"},        {"", ""},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(NombreServidor(caso.texto), caso.servidor) << caso.texto;
  }
}

TEST_F(ConstructoresSqlTest, AdaptarSqlNoCambiaNadaFueraDeOracle) {
  // The same three texts come back unchanged both while the suite connection is closed and once it
  // is open on the embedded database.
  for (const char* sql : {"LEN", "Select TOP 1 * from Control_Acceso  with(nolock) ", "top"}) {
    EXPECT_EQ(AdaptarSQL(sql), sql) << "closed connection: " << sql;
  }
  CrearEstacion(Os(), "estacion");
  Cnn().BaseDeDatos = "estacion";
  ASSERT_TRUE(Cnn().Conectar(false, 3, "", true, true)) << Cnn().UltimoError();
  for (const char* sql : {"LEN", "Select TOP 1 * from Control_Acceso  with(nolock) ", "top"}) {
    EXPECT_EQ(AdaptarSQL(sql), sql) << "embedded database: " << sql;
  }
}

// No Oracle server can run here: a backend that only names its engine stands
// in for one, since the rewrite looks at nothing else.
class MotorQueSeDiceOracle final : public Motor {
 public:
  // The engine name is the only real answer this backend gives; every statement call throws, so a
  // test that reached a server would fail.
  std::string NombreMotor() const override { return "Oracle"; }
  void EjecutarLote(std::string_view, Errores&, long&) override { NoDisponible(); }
  std::unique_ptr<Cursor> Consultar(std::string_view, std::span<const Valor>) override {
    NoDisponible();
  }
  long EjecutarSentencia(std::string_view, std::span<const Valor>) override { NoDisponible(); }
  void FijarTiempoEspera(int) override {}
  void FijarBaseDefecto(const std::string&) override {}
  void FijarAislamiento(int) override {}

 private:
  // Because this is noreturn, the value-returning overrides above can end without a return
  // statement.
  [[noreturn]] static void NoDisponible() {
    throw ErrorEjecucion(nro_error::kFalloGeneral, "sin servidor Oracle");
  }
};

class AdaptarSqlEnOracleTest : public ConstructoresSqlTest {
 protected:
  void SetUp() override {
    // Every connection opened from here on gets the name-only backend, and TearDown installs the
    // real backends again so later tests connect normally.
    InstalarMotores([](const Plataforma&, const DatosConexion&) {
      return std::make_unique<MotorQueSeDiceOracle>();
    });
    Cnn().Proveedor = "OraOLEDB.Oracle";
    ASSERT_TRUE(Cnn().Conectar(false, 3, "", true, true));
  }
  void TearDown() override { InstalarMotores(MotoresReales()); }
};

TEST_F(AdaptarSqlEnOracleTest, LimiteDeFilasYLen) {
  // TOP n followed by * loses the limit, and a WHERE ROWNUM <= n clause is appended at the end:
  // "select top 10 * from T" becomes "select  *  from T WHERE ROWNUM <=  10 ". A text that is only
  // LEN, in any case, becomes LENGTH, while padded or longer words stay as they are.
  static const struct {
    const char* sql;
    const char* adaptado;
  } casos[] = {
      {"Select TOP 1 * from Control_Acceso  with(nolock) ",
       "Select  *  from Control_Acceso  with(nolock)  WHERE ROWNUM <=  1 "},
      {"select top 10 * from T", "select  *  from T WHERE ROWNUM <=  10 "},
      {"LEN", "LENGTH"},
      {"len", "LENGTH"},
      {" LEN ", " LEN "},
      {"LENGTH", "LENGTH"},
      {"select * from T", "select * from T"},
      {"select x from T where stop = 1 and top 5 * ",
       "select x from T where s *   WHERE ROWNUM <=  = 1 and top 5 "},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(AdaptarSQL(caso.sql), caso.adaptado) << caso.sql;
  }
}

TEST_F(AdaptarSqlEnOracleTest, TopSinAsteriscoFalla) {
  // A TOP not followed by * must raise ErrorEjecucion with kLlamadaNoValida; ADD_FAILURE catches
  // the case where the call returns instead.
  try {
    (void)AdaptarSQL("select top 5 Codigo from T");
    ADD_FAILURE() << "a row limit without * was rewritten";
  } catch (const ErrorEjecucion& error) {
    EXPECT_EQ(error.Numero(), nro_error::kLlamadaNoValida);
  }
}

TEST(FormatosFecha, Patrones) {
  // The default patterns are written in lower case, with mm standing for both the month and the
  // minutes.
  EXPECT_EQ(FormatoFechaHora(), "dd/mm/yy hh:mm");
  EXPECT_EQ(FormatoFecha(), "dd/mm/yy");
  EXPECT_EQ(FormatoHora(), "hh:mm");
}

TEST(FormatosFecha, MesOMinutosSegunLoQueRodea) {
  // The date is 5 March 2024 at 14:07:09; each case sets only the two regional separators.
  const FechaHora fecha{2024, 3, 5, 14, 7, 9};
  // mm means the month among day and year fields and the minutes next to hours or seconds, so
  // "mm:ss" gives 07:09 and "mm/dd" gives 03/05. The / and : of a pattern become the regional
  // separators, as the '-' and '.' row shows; upper-case patterns with YYYY and NN also work.
  static const struct {
    char separadorFecha;
    char separadorHora;
    const char* patron;
    const char* texto;
  } casos[] = {
      {'/', ':', "dd/mm/yy hh:mm", "05/03/24 14:07"},
      {'/', ':', "dd/mm/yy", "05/03/24"},
      {'/', ':', "hh:mm", "14:07"},
      {'-', '.', "dd/mm/yy hh:mm", "05-03-24 14.07"},
      {'/', ':', "mm:ss", "07:09"},
      {'/', ':', "DD/MM/YYYY HH:NN:SS", "05/03/2024 14:07:09"},
      {'/', ':', "hh mm", "14 07"},
      {'/', ':', "mm/dd", "03/05"},
  };
  for (const auto& caso : casos) {
    ConfiguracionRegional regional;
    regional.separadorFecha = caso.separadorFecha;
    regional.separadorHora = caso.separadorHora;
    EXPECT_EQ(FormatearFecha(regional, fecha, caso.patron), caso.texto) << caso.patron;
  }
  // Default regional settings use / and :, so midnight on 31 December 2009 reads 31/12/09 00:00.
  EXPECT_EQ(
      FormatearFecha(ConfiguracionRegional{}, FechaHora{2009, 12, 31, 0, 0, 0}, FormatoFechaHora()),
      "31/12/09 00:00");
}

}  // namespace
}  // namespace tolvane

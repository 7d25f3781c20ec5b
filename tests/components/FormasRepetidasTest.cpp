/*
 * These tests cover how a statement becomes a prepared form: SacarLiterales replaces literals with
 * ? and collects their values, and the one-pass InsercionSimple plus SacarLiteralesDeInsercion
 * must match it for simple INSERTs. FormasRepetidas::Reconocer decides when a form is returned: an
 * INSERT at once, other statements from the second time their shape is seen. FormasEnElMotorTest
 * then runs batches of repeated shapes on a real station, checking results, per-statement errors
 * and the stored value of each literal against the same statement run as written.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/dialecto/InsercionSimple.h"
#include "components/sqlite/FormasRepetidas.h"
#include "components/sqlite/MotorSqlite.h"
#include "support/Filas.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

using prueba::Filas;

// Gives "ninguna" when there is no form, otherwise the form text with each value appended after "
// | ". An empty text value therefore leaves a trailing "| ".
std::string Describir(const std::optional<FormaConParametros>& forma) {
  if (!forma) return "ninguna";
  std::string texto = forma->texto;
  for (const Valor& valor : forma->valores) texto += " | " + valor.ATexto(Os().regional);
  return texto;
}

// The form and, for each value, its type and text.
std::string DescribirConTipos(const std::optional<FormaConParametros>& forma) {
  std::string texto = Describir(forma);
  if (forma) {
    for (const Valor& valor : forma->valores) {
      // Appends the numeric type code of each value, so the two paths must agree on types as well
      // as texts.
      texto += " [" + std::to_string(static_cast<int>(valor.TipoDato())) + "]";
    }
  }
  return texto;
}

// An import's INSERTs take the one-pass way; it must give what the general
// one gives, value for value and type for type.
TEST(FormasRepetidas, UnaInsercionSimpleDaLaMismaFormaEnUnaPasada) {
  static const char* const casos[] = {
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,IMPORTE)  VALUES "
      "('NP','0001-00000001','','20240301 08:44:00',57583.65)",
      "insert into t (a1, b_2)\r\n values ( -7 , +12.50 )",
      "INSERT INTO t (a, b, c, d) VALUES ('O''Brien', '''', '', 'a''''b')",
      "INSERT INTO t (a, b, c) VALUES (007, 5., 0)",
      "INSERT INTO t (a, b) VALUES (9223372036854775807, 9223372036854775808)",
      "INSERT INTO t (a, b) VALUES (-9223372036854775808, 99999999999999999999.5)",
      "INSERT INTO t (a) VALUES ('línea ñandú ''x''')",
      "INSERT INTO t (n1, n2) VALUES (1,2)",
      "INSERT\tINTO t(a)VALUES(1)",
  };
  for (const char* sql : casos) {
    // The span found starts at offset 0, and its fin marks where the INSERT ends. Both paths are
    // given the same truncated text.
    const std::optional<TramoInsercion> insercion = InsercionSimple(sql, 0);
    ASSERT_TRUE(insercion) << sql;
    const std::string_view texto = std::string_view(sql).substr(0, insercion->fin);
    EXPECT_EQ(DescribirConTipos(SacarLiteralesDeInsercion(texto, insercion->valores)),
              DescribirConTipos(SacarLiterales(texto)))
        << sql;
  }
}

TEST(FormasRepetidas, SacaLosTextosYLosNumerosDeUnaListaDeValores) {
  static const struct {
    const char* nombre;
    const char* sql;
    const char* forma;
  } casos[] = {
      {"marca de un pedido",
       "UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE IDCOMPROBANTE='0001-1' AND "
       "CUENTA='O''Brien' AND TC='NP'",
       "UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO=? WHERE IDCOMPROBANTE=? AND CUENTA=? AND "
       "TC=? | AUTO | 0001-1 | O'Brien | NP"},
      {"números de una lista de valores",
       "INSERT INTO t (a, b, c, d) VALUES (12.50, 'x', -7, .5), (007, NULL, 5., 'y')",
       "INSERT INTO t (a, b, c, d) VALUES (CAST(? AS REAL), ?, -?, CAST(? AS REAL)), (?, NULL, "
       "CAST(? AS REAL), ?) | 12.50 | x | 7 | .5 | 7 | 5. | y"},
      {"números de otra forma quedan",
       "INSERT INTO t VALUES (1e5, 0x1F, 9223372036854775808, 9223372036854775807)",
       "INSERT INTO t VALUES (1e5, 0x1F, 9223372036854775808, ?) | 9223372036854775807"},
      {"fuera de la lista los números quedan", "INSERT INTO t (a, b) VALUES (1, 'x') ORDER BY 1",
       "INSERT INTO t (a, b) VALUES (?, ?) ORDER BY 1 | 1 | x"},
      {"ni los de una consulta", "INSERT INTO t (a) SELECT 1 FROM u WHERE b = 'x' ORDER BY 1",
       "INSERT INTO t (a) SELECT 1 FROM u WHERE b = ? ORDER BY 1 | x"},
      {"ni los de otras sentencias", "UPDATE t SET a = 1, b = 'x' WHERE c IN (2, 3)",
       "UPDATE t SET a = 1, b = ? WHERE c IN (2, 3) | x"},
      {"nombres y comentarios quedan", "DELETE FROM \"it's\" /* 'no' */ WHERE a = '' -- 'tampoco'",
       "DELETE FROM \"it's\" /* 'no' */ WHERE a = ? -- 'tampoco' | "},
      {"sin literales", "DELETE FROM t WHERE a = 1", "ninguna"},
      {"ya tiene parámetros", "UPDATE t SET a = ? WHERE b = 'x'", "ninguna"},
      {"parámetro con nombre", "UPDATE t SET a = :a WHERE b = 'x'", "ninguna"},
      {"blob", "UPDATE t SET a = x'0A' WHERE b = 'x'", "ninguna"},
      {"literal sin cerrar", "UPDATE t SET a = 'x", "ninguna"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(Describir(SacarLiterales(caso.sql)), caso.forma) << caso.nombre;
  }
}

TEST(FormasRepetidas, ReconoceUnaInsercionEnSeguidaYLoDemasDesdeSuSegundaVez) {
  FormasRepetidas formas;
  // A first UPDATE gives no form. The same shape with other texts gives one.
  EXPECT_FALSE(formas.Reconocer("UPDATE t SET a = 'x' WHERE b = 'y'"));
  EXPECT_EQ(Describir(formas.Reconocer("UPDATE t SET a = 'z' WHERE b = 'w'")),
            "UPDATE t SET a = ? WHERE b = ? | z | w");
  EXPECT_FALSE(formas.Reconocer("UPDATE t SET a = 'x' WHERE b = 1"));
  // Numbers outside VALUES stay in the shape, so b = 1 and b = 2 are two shapes, each seen once.
  EXPECT_FALSE(formas.Reconocer("UPDATE t SET a = 'x' WHERE b = 2")) << "otro número, otra forma";
  // Passes as long as one of the two deletes with the same shape is recognized.
  EXPECT_TRUE(formas.Reconocer("delete FROM t WHERE b = 'y'") ||
              formas.Reconocer("delete FROM t WHERE b = 'z'"));
  // An INSERT gets its form at once, even the first time its shape is seen.
  EXPECT_EQ(Describir(formas.Reconocer("INSERT INTO t (a, b) VALUES ('x', 1.25)")),
            "INSERT INTO t (a, b) VALUES (?, CAST(? AS REAL)) | x | 1.25");
  // An INSERT whose only value is NULL has no literal to take out.
  EXPECT_FALSE(formas.Reconocer("INSERT INTO t (a) VALUES (NULL)")) << "nada que sacar";
  EXPECT_FALSE(formas.Reconocer("SELECT 'x'"));
}

// Batches on a real station whose statements repeat their shape: each one
// must do what it says, whether it runs on the prepared form or as it is.
class FormasEnElMotorTest : public prueba::PruebaConPlataforma {
 protected:
  Errores Lote(std::string_view lote) {
    Errores errores;
    long afectados = 0;
    motor->EjecutarLote(lote, errores, afectados);
    return errores;
  }

  Filas Monedas() {
    return prueba::LeerFilas(*motor, "SELECT Codigo, Descripcion FROM TA_MONEDAS ORDER BY Codigo");
  }

  std::unique_ptr<MotorSqlite> motor = [] {
    DatosConexion datos;
    datos.baseDeDatos = "estacion";
    CrearEstacion(Os(), datos.baseDeDatos);
    return std::make_unique<MotorSqlite>(Os(), datos);
  }();
};

// Five inserts of one shape, followed by the updates and deletes below.
TEST_F(FormasEnElMotorTest, CadaSentenciaRepetidaHaceLoSuyo) {
  ASSERT_EQ(Lote("INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos')\r\n"
                 "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('2', 'Dólares')\r\n"
                 "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('3', 'Reales')\r\n"
                 "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('4', 'Yenes')\r\n"
                 "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('5', 'Euros')")
                .Count(),
            0);
  // The second and third of each shape run on its form; a table written as
  // a text makes a form SQLite refuses, and they run as they are.
  ASSERT_EQ(Lote("UPDATE TA_MONEDAS SET Descripcion = 'uno' WHERE Codigo = '1'\r\n"
                 "UPDATE TA_MONEDAS SET Descripcion = 'D''Ólares' WHERE Codigo = '2'\r\n"
                 "UPDATE TA_MONEDAS SET Descripcion = 'tres' WHERE Codigo = '3'\r\n"
                 "UPDATE 'TA_MONEDAS' SET Descripcion = 'cuatro' WHERE Codigo = '4'\r\n"
                 "UPDATE 'TA_MONEDAS' SET Descripcion = 'cinco' WHERE Codigo = '5'\r\n"
                 "DELETE FROM TA_MONEDAS WHERE Codigo = '9'\r\n"
                 "DELETE FROM TA_MONEDAS WHERE Codigo = '3'")
                .Count(),
            0);
  // Codigo '9' matched no row, '3' was deleted, and each update changed only its own row.
  EXPECT_EQ(Monedas(), (Filas{{Valor("1"), Valor("uno")},
                              {Valor("2"), Valor("D'Ólares")},
                              {Valor("4"), Valor("cuatro")},
                              {Valor("5"), Valor("cinco")}}));
}

TEST_F(FormasEnElMotorTest, UnaSentenciaRepetidaQueFallaNoDetieneLasSiguientes) {
  ASSERT_EQ(Lote("INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos')\r\n"
                 "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('2', 'Dólares')\r\n"
                 "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('3', 'Reales')")
                .Count(),
            0);
  // The updates form a chain: 3 to 4, then 4 to 5. Moving 2 onto the existing 1 fails. 5 to 6
  // still runs afterwards.
  const Errores errores = Lote(
      "UPDATE TA_MONEDAS SET Codigo = '4' WHERE Codigo = '3'\r\n"
      "UPDATE TA_MONEDAS SET Codigo = '5' WHERE Codigo = '4'\r\n"
      "UPDATE TA_MONEDAS SET Codigo = '1' WHERE Codigo = '2'\r\n"
      "UPDATE TA_MONEDAS SET Codigo = '6' WHERE Codigo = '5'");
  ASSERT_EQ(errores.Count(), 1);
  EXPECT_EQ(errores.Item(0).NativeError, 2627);
  // The error names the failing statement by its position in the batch, counted from 1, followed
  // by its start.
  EXPECT_NE(errores.Item(0).Description.find("sentencia 3: UPDATE TA_MONEDAS SET Codigo ="),
            std::string::npos)
      << errores.Item(0).Description;
  EXPECT_EQ(Monedas(), (Filas{{Valor("1"), Valor("Pesos")},
                              {Valor("2"), Valor("Dólares")},
                              {Valor("6"), Valor("Reales")}}));
}

// What a literal becomes in each kind of column must not depend on whether
// the statement ran on its form or as it is written.
TEST_F(FormasEnElMotorTest, UnValorGuardadoDesdeSuFormaEsElMismoQueDesdeSuLiteral) {
  // One column of each declared type, plus b with no type at all.
  ASSERT_EQ(Lote("CREATE TABLE valores (via TEXT, literal TEXT, t VARCHAR(10), n NUMERIC, r FLOAT, "
                 "i INTEGER, b)")
                .Count(),
            0);
  const std::vector<std::string> literales = {"0",
                                              "-0",
                                              "12.50",
                                              "12.00",
                                              "-7.25",
                                              "007",
                                              ".5",
                                              "5.",
                                              "0.1",
                                              "1e3",
                                              "123456789012.3456",
                                              "9223372036854775807",
                                              "-9223372036854775808",
                                              "9223372036854775808",
                                              "0.30000000000000004",
                                              "'12.50'",
                                              "'O''Brien'",
                                              "''",
                                              "NULL"};
  for (const std::string& literal : literales) {
    // The literal is stored as text with its quotes doubled, so each row records which literal it
    // came from.
    std::string nombre = "'";
    for (const char c : literal) nombre += c == '\'' ? std::string("''") : std::string(1, c);
    nombre += "'";
    const std::string resto = nombre + ", " + literal + ", " + literal + ", " + literal + ", " +
                              literal + ", " + literal + ")";
    // The batch runs the INSERT on its form, since INSERTs get one at once.
    ASSERT_EQ(Lote("INSERT INTO valores VALUES ('forma', " + resto).Count(), 0) << literal;
    // With an empty value list, this runs the statement exactly as written.
    motor->EjecutarSentencia("INSERT INTO valores VALUES ('literal', " + resto, {});
  }
  // "+" keeps the declared types out: each value as SQLite holds it.
  const std::string consulta =
      "SELECT literal, typeof(t), +t, typeof(n), +n, typeof(r), +r, typeof(i), +i, typeof(b), +b "
      "FROM valores WHERE via = ? ORDER BY rowid";
  const Valor forma("forma");
  const Valor literal("literal");
  // Both sets of rows, read in insertion order, must match value for value and storage class for
  // storage class.
  const Filas porForma = prueba::LeerFilas(*motor, consulta, {&forma, 1});
  EXPECT_EQ(porForma.size(), literales.size());
  EXPECT_EQ(porForma, prueba::LeerFilas(*motor, consulta, {&literal, 1}));
}

}  // namespace
}  // namespace tolvane

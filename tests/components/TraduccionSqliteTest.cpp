/*
 * Checks the translation of SQL Server batches into SQLite. TraducirLote splits a batch with
 * DividirLote and gives one SentenciaSqlite per piece, holding the piece as written (original),
 * its translation (texto), a class, a failure reason and a procedure name. The first tables
 * compare whole translations and statement classes. The splitting table holds both functions to
 * the same cut. The last tests check the failure reasons and feed pseudo-random text, checking
 * that every statement found is an ordered piece of its input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "components/dialecto/DivisionLote.h"
#include "components/dialecto/TraduccionSqlite.h"

namespace tolvane {
namespace {

// Each case must translate as exactly one statement with no failure. The cases show what the
// translation leaves alone: text inside quotes, comments and double-quoted names is never
// rewritten, an `=` after WHERE, SET or a variable is not an alias, and TOP PERCENT or a column
// named top or len stays. A LIMIT moves to the end of its own query, before a trailing comment and
// inside the subquery's parentheses. CONVERT to a text type without a length cuts at 30
// characters, and DECIMAL(10,2) rounds to 2.
TEST(TraduccionSqlite, EscribeCadaConstruccionEnElDialectoDeSqlite) {
  static const struct {
    const char* nombre;
    const char* sqlServer;
    const char* sqlite;
  } casos[] = {
      {"with(nolock) en cualquier forma", "SELECT * FROM T  with(nolock)  WHERE a = 1",
       "SELECT * FROM T     WHERE a = 1"},
      {"WITH ( NOLOCK ) en mayúsculas y con blancos", "SELECT * FROM T WITH ( NOLOCK )",
       "SELECT * FROM T"},
      {"varias sugerencias", "SELECT * FROM T with (nolock, rowlock) JOIN U with(nolock) ON 1=1",
       "SELECT * FROM T   JOIN U   ON 1=1"},
      {"TOP al final de la consulta", "Select TOP 1 * from Control_Acceso  with(nolock) ",
       "Select * from Control_Acceso LIMIT 1"},
      {"top en minúsculas", "select  top 1 * from AUX_ERR  with(nolock) ",
       "select  * from AUX_ERR LIMIT 1"},
      {"TOP con ORDER BY", "SELECT DISTINCT TOP 5 a FROM t ORDER BY a DESC",
       "SELECT DISTINCT a FROM t ORDER BY a DESC LIMIT 5"},
      {"TOP de una subconsulta", "SELECT a FROM t WHERE b IN (SELECT TOP 2 b FROM u ORDER BY b) ",
       "SELECT a FROM t WHERE b IN (SELECT b FROM u ORDER BY b LIMIT 2)"},
      {"TOP con expresión", "SELECT TOP (1+1) a FROM t", "SELECT a FROM t LIMIT (1+1)"},
      {"TOP con un comentario en medio", "SELECT TOP 3 a -- los primeros\nFROM t",
       "SELECT a -- los primeros\nFROM t LIMIT 3"},
      {"LIMIT antes del comentario final de una subconsulta",
       "SELECT * FROM (SELECT TOP 2 b FROM u -- dos\n) q",
       "SELECT * FROM (SELECT b FROM u LIMIT 2 -- dos\n) q"},
      {"INSERT ... SELECT TOP", "INSERT INTO t (a) SELECT TOP 1 a FROM u",
       "INSERT INTO t (a) SELECT a FROM u LIMIT 1"},
      {"TOP PERCENT queda como está", "SELECT TOP 10 PERCENT a FROM t",
       "SELECT TOP 10 PERCENT a FROM t"},
      {"una columna llamada top", "SELECT top FROM t", "SELECT top FROM t"},
      {"alias = expresión", "SELECT a, importe = CASE TC when  'NC' THEN importe * -1 END , b",
       "SELECT a, CASE TC when  'NC' THEN importe * -1 END AS importe , b"},
      {"alias entre corchetes", "SELECT [Total Final] = x + 1 FROM t",
       "SELECT x + 1 AS \"Total Final\" FROM t"},
      {"alias como texto", "SELECT 'Total' = SUM(x) FROM t", "SELECT SUM(x) AS 'Total' FROM t"},
      {"el = de WHERE no es un alias", "SELECT a FROM t WHERE a = 1",
       "SELECT a FROM t WHERE a = 1"},
      {"el = de SET no es un alias", "UPDATE t SET a = 1 WHERE b = 2",
       "UPDATE t SET a = 1 WHERE b = 2"},
      {"una variable no es un alias", "SELECT @n = COUNT(*) FROM t", "SELECT @n = COUNT(*) FROM t"},
      {"alias dentro de una subconsulta", "SELECT * FROM (SELECT n = COUNT(*) FROM t) q",
       "SELECT * FROM (SELECT COUNT(*) AS n FROM t) q"},
      {"CONVERT a entero", "SELECT CONVERT(INT,V_MV_CPTE.ANULADA) AS ANULADA",
       "SELECT CAST(V_MV_CPTE.ANULADA AS INTEGER) AS ANULADA"},
      {"CONVERT anidado", "SELECT CONVERT(int, CONVERT(float, '2.5') * 2)",
       "SELECT CAST(CAST('2.5' AS REAL) * 2 AS INTEGER)"},
      {"CONVERT a texto con largo", "SELECT CONVERT(VARCHAR(4), codigo)",
       "SELECT substr(CAST(codigo AS TEXT), 1, 4)"},
      {"CONVERT a texto sin largo", "SELECT CONVERT(varchar, x)",
       "SELECT substr(CAST(x AS TEXT), 1, 30)"},
      {"CONVERT a texto sin límite", "SELECT CONVERT(NVARCHAR(MAX), x)", "SELECT CAST(x AS TEXT)"},
      {"CONVERT de fecha con estilo 103", "SELECT CONVERT(VARCHAR(10), FECHA, 103)",
       "SELECT substr(strftime('%d/%m/%Y', FECHA), 1, 10)"},
      {"CONVERT de fecha con estilo 112", "SELECT CONVERT(CHAR(8), FECHA, 112)",
       "SELECT substr(strftime('%Y%m%d', FECHA), 1, 8)"},
      {"CONVERT a decimal redondea a la escala", "SELECT CONVERT(DECIMAL(10,2), x)",
       "SELECT ROUND(CAST(x AS REAL), 2)"},
      {"CONVERT a moneda", "SELECT CONVERT(money, x)", "SELECT ROUND(CAST(x AS REAL), 4)"},
      {"CONVERT a bit", "SELECT CONVERT(BIT, x)", "SELECT (CAST(x AS INTEGER) <> 0)"},
      {"CONVERT a fecha", "SELECT CONVERT(DATETIME, x)", "SELECT datetime(x)"},
      {"CAST como CONVERT", "SELECT CAST(x AS DATETIME), CAST(y AS INT)",
       "SELECT datetime(x), CAST(y AS INTEGER)"},
      {"CONVERT a un tipo desconocido", "SELECT CONVERT(xml, x)", "SELECT CAST(x AS xml)"},
      {"CONVERT mal formado queda como está", "SELECT CONVERT(INT)", "SELECT CONVERT(INT)"},
      {"ISNULL", "SELECT ISNULL(Estado,0)AS ESTADO FROM mv_Asientos",
       "SELECT IFNULL(Estado,0)AS ESTADO FROM mv_Asientos"},
      {"substring", "WHERE substring(V_MV_CPTE.IDCOMPROBANTE,1,4)='0001'",
       "WHERE substr(V_MV_CPTE.IDCOMPROBANTE,1,4)='0001'"},
      {"LEN no cuenta los blancos finales", "SELECT LEN(nombre) FROM t",
       "SELECT length(rtrim(nombre)) FROM t"},
      {"una columna llamada len", "SELECT len FROM t", "SELECT len FROM t"},
      {"N'...'", "INSERT INTO t VALUES (N'Año', n'ñ')", "INSERT INTO t VALUES ('Año', 'ñ')"},
      {"corchetes", "SELECT [Fecha Alta], [a]]b] FROM [dbo].[T]",
       "SELECT \"Fecha Alta\", \"a]b\" FROM \"dbo\".\"T\""},
      {"comparación con blancos finales", "WHERE (TA_TAREAS.USUARIO = 'JUAN ') AND x <> 'a '",
       "WHERE (TA_TAREAS.USUARIO = rtrim('JUAN ')) AND x <> rtrim('a ')"},
      {"una asignación guarda sus blancos", "UPDATE t SET a = 'x ' WHERE b = 'y '",
       "UPDATE t SET a = 'x ' WHERE b = rtrim('y ')"},
      {"un alias de texto guarda sus blancos", "SELECT a = 'x ' FROM t", "SELECT 'x ' AS a FROM t"},
      {"LIKE guarda sus blancos", "WHERE a LIKE 'x %'", "WHERE a LIKE 'x %'"},
      {"nada cambia dentro de un texto",
       "SELECT 'with(nolock) TOP 1 [x] ISNULL( N''a'' CONVERT(INT,1) -- no' FROM t",
       "SELECT 'with(nolock) TOP 1 [x] ISNULL( N''a'' CONVERT(INT,1) -- no' FROM t"},
      {"nada cambia dentro de un comentario", "SELECT a /* with(nolock) [b] */ FROM t",
       "SELECT a /* with(nolock) [b] */ FROM t"},
      {"ni dentro de un nombre entre comillas", "SELECT \"ISNULL(x)\" FROM t",
       "SELECT \"ISNULL(x)\" FROM t"},
  };
  // The size is asserted before `sentencias[0]` is read, so a case that splits into several
  // statements, or into none, never indexes outside the vector.
  for (const auto& caso : casos) {
    const std::vector<SentenciaSqlite> sentencias = TraducirLote(caso.sqlServer);
    ASSERT_EQ(sentencias.size(), 1u) << caso.nombre;
    EXPECT_EQ(sentencias[0].texto, caso.sqlite) << caso.nombre;
    EXPECT_EQ(sentencias[0].fallo, FalloTraduccion::kNinguno) << caso.nombre;
  }
}

// A transaction statement keeps only its keyword: "begin tran t1" becomes "BEGIN", dropping the
// name and the trailing blank. INSERT, UPDATE and DELETE are classed as modifications, while
// SELECT is common, and their text is unchanged.
TEST(TraduccionSqlite, ReconoceLasSentenciasDeTransaccion) {
  static const struct {
    const char* nombre;
    const char* sql;
    ClaseSentencia clase;
    const char* texto;
  } casos[] = {
      {"BEGIN TRANSACTION", "BEGIN TRANSACTION ", ClaseSentencia::kComenzar, "BEGIN"},
      {"BEGIN TRAN con nombre", "begin tran t1", ClaseSentencia::kComenzar, "BEGIN"},
      {"COMMIT TRANSACTION", "COMMIT TRANSACTION", ClaseSentencia::kConfirmar, "COMMIT"},
      {"COMMIT a secas", "COMMIT", ClaseSentencia::kConfirmar, "COMMIT"},
      {"ROLLBACK TRAN", "ROLLBACK TRAN", ClaseSentencia::kDeshacer, "ROLLBACK"},
      {"ROLLBACK TRANSACTION", "ROLLBACK TRANSACTION", ClaseSentencia::kDeshacer, "ROLLBACK"},
      {"INSERT modifica", "INSERT INTO t VALUES (1)", ClaseSentencia::kModificacion,
       "INSERT INTO t VALUES (1)"},
      {"UPDATE modifica", "update t set a = 1", ClaseSentencia::kModificacion,
       "update t set a = 1"},
      {"DELETE modifica", "DELETE FROM t", ClaseSentencia::kModificacion, "DELETE FROM t"},
      {"SELECT no", "SELECT 1", ClaseSentencia::kComun, "SELECT 1"},
  };
  for (const auto& caso : casos) {
    const std::vector<SentenciaSqlite> sentencias = TraducirLote(caso.sql);
    ASSERT_EQ(sentencias.size(), 1u) << caso.nombre;
    EXPECT_EQ(sentencias[0].clase, caso.clase) << caso.nombre;
    EXPECT_EQ(sentencias[0].texto, caso.texto) << caso.nombre;
  }
}

// Statements split at CR, LF, `;` or at the keyword that starts the next statement with nothing in
// between. Keywords inside parentheses, quotes, INSERT ... SELECT, UNION, foreign-key ON DELETE/ON
// UPDATE actions, a view's body, a trigger's BEGIN ... END and a WITH query do not split. Empty
// pieces such as `;;` are dropped, and text that is only blanks and comments yields no statement.
TEST(TraduccionSqlite, DivideLosLotesComoLosLeeElServidor) {
  static const struct {
    const char* nombre;
    const char* lote;
    std::vector<std::string> sentencias;
  } casos[] = {
      {"marcas separadas por CR LF",
       "\r\n UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE IDCOMPROBANTE='1'\r\n "
       "UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE IDCOMPROBANTE='2'",
       {"UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE IDCOMPROBANTE='1'",
        "UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE IDCOMPROBANTE='2'"}},
      {"transacción separada por CR",
       "BEGIN TRANSACTION \r\r\rINSERT INTO Control_Acceso (Maquina) VALUES ('PC')\r",
       {"BEGIN TRANSACTION", "INSERT INTO Control_Acceso (Maquina) VALUES ('PC')"}},
      {"EXEC tras EXEC en la misma línea",
       " EXEC sp_addsrvrolemember N'KT', sysadmin EXEC sp_addsrvrolemember N'KT',  setupadmin",
       {"EXEC sp_addsrvrolemember N'KT', sysadmin", "EXEC sp_addsrvrolemember N'KT',  setupadmin"}},
      {"punto y coma", "DELETE FROM a; DELETE FROM b;;", {"DELETE FROM a", "DELETE FROM b"}},
      {"INSERT ... SELECT es una sola",
       "INSERT INTO t (a) SELECT a FROM u SELECT 1",
       {"INSERT INTO t (a) SELECT a FROM u", "SELECT 1"}},
      {"INSERT ... VALUES y luego SELECT",
       "INSERT INTO t VALUES (1) SELECT 2",
       {"INSERT INTO t VALUES (1)", "SELECT 2"}},
      {"UNION SELECT",
       "SELECT 1 UNION ALL SELECT 2 UNION SELECT 3",
       {"SELECT 1 UNION ALL SELECT 2 UNION SELECT 3"}},
      {"subconsultas entre paréntesis",
       "UPDATE t SET a = (SELECT MAX(b) FROM u) WHERE c IN (SELECT c FROM v) DELETE FROM w",
       {"UPDATE t SET a = (SELECT MAX(b) FROM u) WHERE c IN (SELECT c FROM v)", "DELETE FROM w"}},
      {"palabras clave dentro de un texto",
       "INSERT INTO t VALUES ('x UPDATE y DELETE') SELECT 1",
       {"INSERT INTO t VALUES ('x UPDATE y DELETE')", "SELECT 1"}},
      {"acciones de una clave foránea",
       "ALTER TABLE t ADD CONSTRAINT f FOREIGN KEY (a) REFERENCES u (a) ON DELETE CASCADE ON "
       "UPDATE NO ACTION DROP TABLE x",
       {"ALTER TABLE t ADD CONSTRAINT f FOREIGN KEY (a) REFERENCES u (a) ON DELETE CASCADE ON "
        "UPDATE NO ACTION",
        "DROP TABLE x"}},
      {"ALTER ... DROP COLUMN",
       "ALTER TABLE t DROP COLUMN c ALTER TABLE u ALTER COLUMN d INT",
       {"ALTER TABLE t DROP COLUMN c", "ALTER TABLE u ALTER COLUMN d INT"}},
      {"una vista",
       "CREATE VIEW v AS SELECT a FROM t SELECT * FROM v",
       {"CREATE VIEW v AS SELECT a FROM t", "SELECT * FROM v"}},
      {"un disparador con su cuerpo",
       "CREATE TRIGGER d INSTEAD OF INSERT ON v BEGIN INSERT INTO t VALUES (NEW.a); UPDATE u SET "
       "n = CASE WHEN 1 THEN 2 END; END; SELECT 1",
       {"CREATE TRIGGER d INSTEAD OF INSERT ON v BEGIN INSERT INTO t VALUES (NEW.a); UPDATE u SET "
        "n = CASE WHEN 1 THEN 2 END; END",
        "SELECT 1"}},
      {"expresión común de tabla",
       "WITH q AS (SELECT 1 AS a) SELECT a FROM q DELETE FROM t",
       {"WITH q AS (SELECT 1 AS a) SELECT a FROM q", "DELETE FROM t"}},
      {"solo blancos y comentarios", " \r\n -- nada\r\n /* tampoco */ ", {}},
  };
  for (const auto& caso : casos) {
    // The views point into `caso.lote`, a string literal of the static table, so they stay valid
    // while compared. They are copied into strings so the vector can be compared with the expected
    // one.
    const std::vector<std::string_view> divididas = DividirLote(caso.lote);
    EXPECT_EQ(std::vector<std::string>(divididas.begin(), divididas.end()), caso.sentencias)
        << caso.nombre;
    // TraducirLote must cut the batch where DividirLote does, and `original` must keep the
    // untranslated piece.
    std::vector<std::string> originales;
    for (const SentenciaSqlite& sentencia : TraducirLote(caso.lote)) {
      originales.push_back(sentencia.original);
    }
    EXPECT_EQ(originales, caso.sentencias) << caso.nombre;
  }
}

// A statement that cannot be translated keeps its place in the result with a reason and an empty
// text. A bad statement does not stop the batch: in the first case the closed INSERT still
// translates. EXEC and EXECUTE fail as procedures, one entry each.
TEST(TraduccionSqlite, LoQueNoSePuedeTraducirFallaConSuMotivo) {
  static const struct {
    const char* nombre;
    const char* lote;
    std::vector<FalloTraduccion> fallos;
  } casos[] = {
      {"texto sin cerrar al final",
       "INSERT INTO t VALUES ('a') INSERT INTO t VALUES ('b",
       {FalloTraduccion::kNinguno, FalloTraduccion::kTextoSinCerrar}},
      {"corchete sin cerrar", "SELECT [a FROM t", {FalloTraduccion::kTextoSinCerrar}},
      {"N'...' sin cerrar", "SELECT N'abc", {FalloTraduccion::kTextoSinCerrar}},
      {"comillas sin cerrar", "SELECT \"a", {FalloTraduccion::kTextoSinCerrar}},
      {"comentario sin cerrar", "SELECT 1 /* falta", {FalloTraduccion::kComentarioSinCerrar}},
      {"solo un comentario sin cerrar", "/* falta", {FalloTraduccion::kComentarioSinCerrar}},
      {"procedimiento almacenado",
       "EXEC  sp_addlogin N'KT', 'KT', 'KT','Spanish' EXECUTE sp_grantdbaccess @loginame = 'KT'",
       {FalloTraduccion::kProcedimiento, FalloTraduccion::kProcedimiento}},
      {"anidamiento sin fin", nullptr, {FalloTraduccion::kAnidamiento}},
  };
  // 100000 nested parentheses. The case with a null batch selects this text and expects a single
  // nesting failure in place of a translation.
  const std::string anidado = "SELECT " + std::string(100000, '(') + "1" + std::string(100000, ')');
  for (const auto& caso : casos) {
    const std::vector<SentenciaSqlite> sentencias =
        TraducirLote(caso.lote != nullptr ? caso.lote : anidado);
    std::vector<FalloTraduccion> fallos;
    for (const SentenciaSqlite& sentencia : sentencias) {
      fallos.push_back(sentencia.fallo);
      if (sentencia.fallo != FalloTraduccion::kNinguno) {
        // Checked for every failure: the caller gets no partial SQL to run.
        EXPECT_TRUE(sentencia.texto.empty()) << caso.nombre;
      }
    }
    EXPECT_EQ(fallos, caso.fallos) << caso.nombre;
  }
  // The procedure field holds the called name alone, without the EXEC keyword or the arguments.
  EXPECT_EQ(TraducirLote("EXEC  sp_addlogin N'KT', 'x'")[0].procedimiento, "sp_addlogin");
}

// Any text at all, sensible or not: translation ends, never reads outside the
// text, and every statement it finds is a piece of the text, in order.
TEST(TraduccionSqlite, CualquierTextoTerminaYSusSentenciasSalenDelTexto) {
  // The pieces are fragments of the translated constructs plus unbalanced quotes, brackets and
  // comment marks, a byte that is not UTF-8 and CR LF. Joined at random, they make text that is
  // often malformed.
  static const char* const kPiezas[] = {
      "SELECT",   " TOP 1",     " * ",    "FROM t", " with(nolock)",
      "(",        ")",          "'",      "''",     "N'",
      "[",        "]",          "\"",     "--",     "\r\n",
      "/*",       "*/",         ",",      "=",      " a = ",
      "CONVERT(", "INT",        "CAST(",  " AS ",   "LEN(",
      "ISNULL(",  "BEGIN TRAN", "COMMIT", "EXEC",   "INSERT INTO t",
      " VALUES ", ";",          "CASE",   "END",    "CREATE TRIGGER",
      "ñ",        "\xff",       "0x1F",   "1e+5",   "?"};
  // A fixed seed gives the same texts on every run, so a failing round number can be reproduced.
  std::uint64_t estado = 12345;
  for (int vuelta = 0; vuelta < 3000; ++vuelta) {
    std::string texto;
    // The piece count runs 0 to 39 and repeats, so empty text is tried too, 75 times over the 3000
    // rounds.
    const int piezas = vuelta % 40;
    for (int i = 0; i < piezas; ++i) {
      // A 64-bit linear congruential step; the unsigned multiplication wraps modulo 2^64, which is
      // defined. The high bits taken next vary more than the low ones.
      estado = estado * 6364136223846793005ULL + 1442695040888963407ULL;
      texto += kPiezas[(estado >> 33) % std::size(kPiezas)];
    }
    std::size_t desde = 0;
    for (const SentenciaSqlite& sentencia : TraducirLote(texto)) {
      // The search starts after the previous statement's end, so each original must lie in the
      // text after the one before it. Order and non-overlap are checked without knowing where the
      // cuts fall.
      const std::size_t donde = texto.find(sentencia.original, desde);
      // ASSERT ends the test at the first statement that is not in the text, and prints the round
      // and the text.
      ASSERT_NE(donde, std::string::npos) << "vuelta " << vuelta << ": " << texto;
      desde = donde + sentencia.original.size();
    }
  }
}

}  // namespace
}  // namespace tolvane

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "components/dialecto/DivisionLote.h"
#include "components/dialecto/InsercionSimple.h"
#include "components/dialecto/LectorLote.h"
#include "components/dialecto/TraduccionSqlite.h"

namespace tolvane {
namespace {

std::string Describir(const std::vector<SentenciaSqlite>& sentencias) {
  std::string texto;
  for (const SentenciaSqlite& s : sentencias) {
    texto += "[" + s.original + "] -> [" + s.texto + "] clase " +
             std::to_string(static_cast<int>(s.clase)) + " fallo " +
             std::to_string(static_cast<int>(s.fallo)) + "\n";
  }
  return texto;
}

// A statement taken as it stands must come out exactly as the general
// splitting and translation give it. A comment in front keeps a batch off the
// plain path (the comment is no part of the statement), so the same batch
// with one shows what the general way makes of it.
TEST(LectorLote, UnaInsercionSimpleSaleComoPorElCaminoGeneral) {
  // simple says whether InsercionSimple must accept the batch at offset 0. The rejected cases are
  // what fall back: an N prefix, several rows, an exponent, a trailing comment or clause, a
  // reserved word or bracketed name, an expression, an unclosed literal, no VALUES, or -- read as
  // a comment rather than a sign. Names that only begin like reserved words stay simple.
  static const struct {
    const char* nombre;
    const char* lote;
    bool simple;
  } casos[] = {
      {"cabecera del archivo de pedidos",
       "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,NOMBRE,DOMICILIO,IMPORTE)  "
       "VALUES ('NP','0001-00000001','','20240305','Bar El Gato','San Martín 1234, piso 2',12.5)",
       true},
      {"dos sentencias en líneas", "INSERT INTO t (a) VALUES ('x')\r\nINSERT INTO t (a) VALUES (1)",
       true},
      {"separadas por punto y coma", "insert into t (a, b) values (-1, +2.50); UPDATE t SET a = 1",
       true},
      {"lo que no es inserción sigue",
       "INSERT INTO t (a) VALUES (1)\r\nDELETE FROM t WHERE a = 'b '", true},
      {"literales con comas, comillas, punto y coma y guiones",
       "INSERT INTO t (a,b,c) VALUES ('O''Brien, (h)', 'x;--y', '/*z*/ ')", true},
      {"número con punto final", "INSERT INTO t (a) VALUES (12.)", true},
      {"texto con N", "INSERT INTO t (a) VALUES (N'x')", false},
      {"varias filas", "INSERT INTO t (a) VALUES (1), (2)", false},
      {"exponente", "INSERT INTO t (a) VALUES (1e5)", false},
      {"comentario después", "INSERT INTO t (a) VALUES (1) -- fin", false},
      {"sigue con otra cosa", "INSERT INTO t (a) VALUES (1) ON CONFLICT DO NOTHING", false},
      {"tabla con nombre de sentencia", "INSERT INTO DELETE (a) VALUES (1)", false},
      {"tabla con nombre de función", "INSERT INTO ISNULL (a) VALUES (1)", false},
      {"columna SELECT", "INSERT INTO t (SELECT) VALUES (1)", false},
      {"columna end en minúsculas", "INSERT INTO t (a, end) VALUES (1, 2)", false},
      {"nombres que empiezan como palabras reservadas",
       "INSERT INTO distinctive (values_1, topes, ends) VALUES (1, 2, 3)", true},
      {"nombre entre corchetes", "INSERT INTO [t] (a) VALUES (1)", false},
      {"expresión", "INSERT INTO t (a) VALUES (1+1)", false},
      {"literal sin cerrar", "INSERT INTO t (a) VALUES ('x)", false},
      {"sin VALUES", "INSERT INTO t (a) SELECT TOP 1 a FROM u", false},
      {"doble guion como signo", "INSERT INTO t (a) VALUES (--1\n)", false},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(InsercionSimple(caso.lote, 0).has_value(), caso.simple) << caso.nombre;
    // Whether or not the quick path takes the batch, translating it as given must equal
    // translating it behind the comment.
    const std::vector<SentenciaSqlite> directa = TraducirLote(caso.lote);
    const std::vector<SentenciaSqlite> general = TraducirLote("/**/ " + std::string(caso.lote));
    EXPECT_EQ(Describir(directa), Describir(general)) << caso.nombre;
  }
}

// A statement read after another whose names part it shares is read as it
// is on its own, whatever follows the shared part.
TEST(LectorLote, LosNombresDeLaInsercionAnteriorNoCambianLaLectura) {
  constexpr std::string_view kAnterior = "INSERT INTO t (a, b)  VALUES (1, 'x')";
  static const char* const casos[] = {
      "INSERT INTO t (a, b)  VALUES (2, 'y')",
      "INSERT INTO t (a, b)  VALUES    (2, 'y') ; DELETE FROM t",
      "INSERT INTO t (a, b)  VALUES (2, 'y') INSERT INTO t (a, b)  VALUES (3, 'z')",
      "  INSERT INTO t (a, b)  VALUES ('O''Brien', -2.)",
      "INSERT INTO t (a, b)  VALUES (2, 'y'), (3, 'z')",
      "INSERT INTO t (a, b)  VALUES (2, 'y') -- fin",
      "INSERT INTO t (a, b)  VALUES (2, y)",
      "INSERT INTO t (a, b)  VALUES ('sin cerrar)",
      "INSERT INTO t (a, b)  VALUESX (2, 'y')",
      "INSERT INTO t (a, c)  VALUES (2, 'y')",
      "INSERT INTO t (a, b) VALUES (2, 'y')",
  };
  // InsercionSimple's third argument is the names part of the previous insert. Each case must give
  // the same inicio, fin, valores and siguiente with that hint as without it, whether the case
  // matches, differs after VALUES, or differs in its names or blanks.
  const auto anterior = InsercionSimple(kAnterior, 0);
  ASSERT_TRUE(anterior.has_value());
  // anterior->valores is the offset where the values start, so the prefix up to it is the shared
  // names part.
  const std::string_view nombres = kAnterior.substr(0, anterior->valores);
  // Two previous forms are tried: kAnterior itself, and one with no blank before the parenthesis,
  // whose names part ends at a different offset.
  for (std::string_view caso : {kAnterior, std::string_view("INSERT INTO t (a, b)  VALUES(1)")}) {
    const auto otra = InsercionSimple(caso, 0);
    ASSERT_TRUE(otra.has_value()) << caso;
    for (const char* lote : casos) {
      const auto sola = InsercionSimple(lote, 0);
      const auto tras = InsercionSimple(lote, 0, caso.substr(0, otra->valores));
      ASSERT_EQ(sola.has_value(), tras.has_value()) << lote;
      // When the batch is rejected both ways there is nothing more to compare.
      if (!sola) continue;
      EXPECT_EQ(sola->inicio, tras->inicio) << lote;
      EXPECT_EQ(sola->fin, tras->fin) << lote;
      EXPECT_EQ(sola->valores, tras->valores) << lote;
      EXPECT_EQ(sola->siguiente, tras->siguiente) << lote;
    }
  }
  // The names part runs through VALUES and the blank after it. The last case, with one blank fewer
  // before VALUES, therefore does not share it.
  EXPECT_EQ(nombres, "INSERT INTO t (a, b)  VALUES ");
}

// A long batch is read a stretch at a time; every statement, wherever a
// stretch ends, is split as the whole batch splits and translated as it is
// on its own.
TEST(LectorLote, UnLoteLargoSeDivideComoEntero) {
  // The pieces mix plain inserts with statements that need the general reader: a comment holding a
  // semicolon, a trigger body with inner semicolons, CASE ... END, TOP with with(nolock), N'' text
  // and CONVERT.
  static const char* const piezas[] = {
      "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,SECUENCIA)  VALUES ('NP','0001-1',1)",
      "SELECT TOP 1 a FROM t with(nolock) WHERE b = 'x  '",
      "UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE IDCOMPROBANTE='1' AND TC='NP';",
      "/* un comentario; con punto y coma */ DELETE FROM t",
      "CREATE TRIGGER d AFTER INSERT ON t BEGIN UPDATE u SET a = 1; DELETE FROM v; END",
      "ALTER TABLE t DROP COLUMN c",
      "SELECT CASE WHEN a = 1 THEN 'uno' ELSE 'otro' END, n = COUNT(*) FROM t -- fin\n",
      "INSERT INTO t (a) SELECT a FROM u UNION SELECT b FROM v",
      "BEGIN TRANSACTION",
      "INSERT INTO t (a, b) VALUES (N'ñandú', CONVERT(INT, '5'))",
      "COMMIT TRANSACTION",
  };
  std::string lote;
  // Pieces are cycled until the batch passes 300 KiB. Every seventh piece adds i % 500 trailing
  // blanks, such as 14 after piece 14 and 497 after piece 497, so statement ends drift against
  // wherever a stretch ends.
  for (std::size_t i = 0; lote.size() < 300 * 1024; ++i) {
    lote += "\r\n";
    lote += piezas[i % std::size(piezas)];
    if (i % 7 == 0) lote += std::string(i % 500, ' ');
  }
  // The unclosed comment at the end must surface as the last statement's failure, after all the
  // stretches have been read.
  lote += "\r\n/* sin cerrar";

  // DividirLote on the whole batch is the reference for where each statement starts and ends.
  const std::vector<std::string_view> enteras = DividirLote(lote);
  const std::vector<SentenciaSqlite> leidas = TraducirLote(lote);
  ASSERT_EQ(leidas.size(), enteras.size());
  for (std::size_t i = 0; i < leidas.size(); ++i) {
    ASSERT_EQ(leidas[i].original, enteras[i]) << "sentencia " << i;
    const std::vector<SentenciaSqlite> sola = TraducirLote("/**/" + std::string(enteras[i]));
    ASSERT_EQ(sola.size(), 1u) << enteras[i];
    ASSERT_EQ(Describir({leidas[i]}), Describir(sola)) << "sentencia " << i;
  }
  EXPECT_EQ(leidas.back().fallo, FalloTraduccion::kComentarioSinCerrar);
}

}  // namespace
}  // namespace tolvane

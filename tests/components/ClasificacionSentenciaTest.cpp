/*
 * Tests ClasificarSentencia, which decides whether one SQL text may run under a list of allowed
 * verb and table pairs, and SentenciasPermitidas::Leer, which parses that list from text. A
 * classification gives the leading verb, the target table and, when refused, a reason. The reason
 * is empty exactly when the statement is permitted. By default only single-row INSERTs of literal
 * values into V_MV_CPTE or V_MV_CPTEINSUMOS pass. A list that is read in replaces that default and
 * may admit UPDATE and DELETE whose SET and WHERE use only columns and literals.
 */
#include <gtest/gtest.h>

#include "base/ErrorEjecucion.h"
#include "components/dialecto/ClasificacionSentencia.h"

namespace tolvane {
namespace {

// enElMotivo is a piece expected inside the reason. An empty piece matches any reason, so
// permitted rows depend on the final check to prove their reason is empty.
struct Caso {
  const char* sql;
  bool permitida;
  const char* verbo;
  const char* tabla;
  const char* enElMotivo;
};

void Comprobar(const std::vector<Caso>& casos, const SentenciasPermitidas& permitidas) {
  for (const Caso& caso : casos) {
    const Clasificacion clasificacion = ClasificarSentencia(caso.sql, permitidas);
    EXPECT_EQ(clasificacion.permitida, caso.permitida) << caso.sql << ": " << clasificacion.motivo;
    EXPECT_EQ(clasificacion.verbo, caso.verbo) << caso.sql;
    EXPECT_EQ(clasificacion.tabla, caso.tabla) << caso.sql;
    EXPECT_NE(clasificacion.motivo.find(caso.enElMotivo), std::string::npos)
        << caso.sql << ": " << clasificacion.motivo;
    EXPECT_EQ(clasificacion.motivo.empty(), caso.permitida) << caso.sql;
  }
}

TEST(ClasificacionSentencia, PorDefectoSoloLasInsercionesDeLosPedidosConValoresLiterales) {
  Comprobar(
      {
          {"INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IMPORTE)  VALUES ('NP','O''Brien, 1',-12.5)",
           true, "INSERT", "V_MV_CPTE", ""},
          {"insert into v_mv_cpteinsumos (TC, SECUENCIA) values (N'NP', 1e3);", true, "INSERT",
           "v_mv_cpteinsumos", ""},
          {"INSERT [V_MV_CPTE] VALUES (NULL, 0x1F, .5, +3) -- comentario", true, "INSERT",
           "V_MV_CPTE", ""},
          {"/* antes */ INSERT INTO V_MV_CPTE (TC) /* entre */ VALUES ('NP')", true, "INSERT",
           "V_MV_CPTE", ""},
          {"INSERT INTO MV_CPTE (TC)  VALUES ('NP')", false, "INSERT", "MV_CPTE",
           "INSERT en MV_CPTE no está permitido"},
          {"UPDATE V_MV_CPTE SET TC = 'X'", false, "UPDATE", "V_MV_CPTE",
           "UPDATE en V_MV_CPTE no está permitido"},
          {"DELETE FROM V_MV_CPTE", false, "DELETE", "V_MV_CPTE",
           "DELETE en V_MV_CPTE no está permitido"},
          {"INSERT INTO V_MV_CPTE (NOMBRE)  VALUES (hex(fts3_tokenizer('simple')))", false,
           "INSERT", "V_MV_CPTE", "no es un valor literal"},
          {"INSERT INTO V_MV_CPTE (NOMBRE)  VALUES ((SELECT NOMBRE FROM MV_CPTE))", false, "INSERT",
           "V_MV_CPTE", "no es un valor literal"},
          {"INSERT INTO V_MV_CPTE (NOMBRE)  VALUES ('a' || 'b')", false, "INSERT", "V_MV_CPTE",
           "lista sin cerrar"},
          {"INSERT INTO V_MV_CPTE (NOMBRE)  VALUES (1abc)", false, "INSERT", "V_MV_CPTE",
           "no es un valor literal"},
          {"INSERT INTO V_MV_CPTE (NOMBRE)  VALUES ('a'), ('b')", false, "INSERT", "V_MV_CPTE",
           "algo más"},
          {"INSERT INTO V_MV_CPTE (NOMBRE)  VALUES ('a'); DROP TABLE MV_CPTE", false, "INSERT",
           "V_MV_CPTE", "algo más"},
          {"INSERT INTO V_MV_CPTE (NOMBRE) SELECT NOMBRE FROM MV_CPTE", false, "INSERT",
           "V_MV_CPTE", "sin VALUES"},
          {"INSERT INTO V_MV_CPTE DEFAULT VALUES", false, "INSERT", "V_MV_CPTE", "sin VALUES"},
          {"INSERT INTO s.V_MV_CPTE (TC)  VALUES ('NP')", false, "INSERT", "s", "calificado"},
          {"INSERT INTO V_MV_CPTE.x (TC)  VALUES ('NP')", false, "INSERT", "V_MV_CPTE",
           "calificado"},
          {"INSERT INTO V_MV_CPTE (TC)  VALUES ('NP) /*", false, "INSERT", "V_MV_CPTE",
           "sin cerrar"},
          {"INSERT INTO V_MV_CPTE (TC)  VALUES ('NP') /* abierto", false, "INSERT", "V_MV_CPTE",
           "sin cerrar"},
          {"ATTACH DATABASE 'x.db' AS s", false, "ATTACH", "", "ATTACH no está permitido"},
          {"DETACH s", false, "DETACH", "", "DETACH no está permitido"},
          {"PRAGMA writable_schema=ON", false, "PRAGMA", "", "PRAGMA no está permitido"},
          {"VACUUM INTO 'copia.db'", false, "VACUUM", "", "VACUUM no está permitido"},
          {"CREATE TABLE t (x)", false, "CREATE", "", "CREATE no está permitido"},
          {"DROP TABLE MV_CPTE", false, "DROP", "", "DROP no está permitido"},
          {"ALTER TABLE MV_CPTE ADD x", false, "ALTER", "", "ALTER no está permitido"},
          {"BEGIN TRANSACTION", false, "BEGIN", "", "BEGIN no está permitido"},
          {"COMMIT TRANSACTION", false, "COMMIT", "", "COMMIT no está permitido"},
          {"ROLLBACK", false, "ROLLBACK", "", "ROLLBACK no está permitido"},
          {"SAVE TRANSACTION x", false, "SAVE", "", "SAVE no está permitido"},
          {"EXEC sp_who", false, "EXEC", "", "EXEC no está permitido"},
          {"SELECT fts3_tokenizer('x', X'41')", false, "SELECT", "", "SELECT no está permitido"},
          {"WITH x AS (SELECT 1) INSERT INTO V_MV_CPTE (TC) SELECT * FROM x", false, "WITH", "",
           "WITH no está permitido"},
          {"'texto'", false, "", "", "no empieza por una palabra"},
          {"-- solo un comentario", false, "", "", "no empieza por una palabra"},
          {"/* sin cerrar", false, "", "", "sin cerrar"},
      },
      SentenciasPermitidas());
}

TEST(ClasificacionSentencia, LaListaPuestaPermiteActualizarYBorrarConCondicionesDeLiterales) {
  // Spaces around items and around the colon are ignored, as is letter case in verbs and tables:
  // ta_precios admits TA_PRECIOS.
  const SentenciasPermitidas permitidas =
      SentenciasPermitidas::Leer(" insert:V_MV_CPTE , UPDATE : ta_precios,DELETE:TA_PRECIOS");
  Comprobar(
      {
          {"UPDATE TA_PRECIOS SET PRECIO = 12.5, NOMBRE = 'x' WHERE IDARTICULO = 'A1'", true,
           "UPDATE", "TA_PRECIOS", ""},
          {"UPDATE TA_PRECIOS SET PRECIO = 1 WHERE (A = 1 OR NOT B <> 'x') AND C IS NOT NULL AND "
           "D NOT IN (1, 2) AND E LIKE 'a%' AND F BETWEEN 1 AND 2",
           true, "UPDATE", "TA_PRECIOS", ""},
          {"DELETE TA_PRECIOS WHERE IDARTICULO = 'A1';", true, "DELETE", "TA_PRECIOS", ""},
          {"DELETE FROM TA_PRECIOS", true, "DELETE", "TA_PRECIOS", ""},
          {"UPDATE TA_PRECIOS SET PRECIO = PRECIO * 2", false, "UPDATE", "TA_PRECIOS",
           "no es un valor literal"},
          {"UPDATE TA_PRECIOS SET PRECIO = 1 FROM MV_CPTE", false, "UPDATE", "TA_PRECIOS",
           "algo más"},
          {"UPDATE TA_PRECIOS SET PRECIO = 1 WHERE A IN (SELECT A FROM MV_CPTE)", false, "UPDATE",
           "TA_PRECIOS", "no es un valor literal"},
          {"UPDATE TA_PRECIOS SET PRECIO = 1 WHERE lower(A) = 'x'", false, "UPDATE", "TA_PRECIOS",
           "no compara una columna"},
          {"DELETE FROM TA_PRECIOS WHERE A = 1 OR EXISTS (SELECT 1)", false, "DELETE", "TA_PRECIOS",
           "no compara una columna"},
          {"INSERT INTO V_MV_CPTEINSUMOS (TC)  VALUES ('NP')", false, "INSERT", "V_MV_CPTEINSUMOS",
           "no está permitido"},
      },
      permitidas);
  // 100000 open parentheses are refused with a nesting reason rather than classified.
  const std::string anidada = "DELETE FROM TA_PRECIOS WHERE " + std::string(100000, '(');
  EXPECT_NE(ClasificarSentencia(anidada, permitidas).motivo.find("anidada de más"),
            std::string::npos);
}

TEST(ClasificacionSentencia, UnaPalabraLargaSeCitaCorta) {
  const std::string larga(100000, 'x');
  // A 100000-character word is quoted only in part, so the reason stays under 100 characters.
  const Clasificacion clasificacion = ClasificarSentencia(larga, SentenciasPermitidas());
  EXPECT_FALSE(clasificacion.permitida);
  EXPECT_LT(clasificacion.motivo.size(), 100u);
}

TEST(SentenciasPermitidas, UnaListaQueNoEsDeVerbosYTablasSeRechazaNombrandoElElemento) {
  static const struct {
    const char* lista;
    const char* enElMensaje;
  } casos[] = {
      {"", "\"\""},
      {"INSERT", "\"INSERT\" no es VERBO:tabla"},
      {"INSERT:V_MV_CPTE,DROP:MV_CPTE", "DROP:MV_CPTE"},
      {"SELECT:MV_CPTE", "SELECT:MV_CPTE"},
      {"INSERT:", "no nombra una tabla"},
      {"INSERT:main.MV_CPTE", "no nombra una tabla"},
      {"INSERT:V_MV_CPTE,", "\"\""},
  };
  for (const auto& caso : casos) {
    try {
      SentenciasPermitidas::Leer(caso.lista);
      ADD_FAILURE() << caso.lista;
    } catch (const ErrorEjecucion& error) {
      EXPECT_NE(error.Descripcion().find(caso.enElMensaje), std::string::npos)
          << caso.lista << ": " << error.Descripcion();
    }
  }
}

}  // namespace
}  // namespace tolvane

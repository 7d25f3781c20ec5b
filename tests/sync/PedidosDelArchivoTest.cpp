/*
 * Checks how order keys are read from statements. ClaveDeCabecera takes type, number and account
 * from an INSERT into V_MV_CPTE whose values are all literals. ClavesDeCabecera::De reads
 * statements in a row and must give the same answers. AgruparPorPedido gathers each header with
 * the statements after it.
 */
#include <gtest/gtest.h>

#include "sync/PedidosDelArchivo.h"

namespace tolvane {
namespace {

// Columns are found by name, not position. In the second case CUENTA comes first and gives 1'0,
// with its doubled apostrophe undone and its N prefix dropped, while the unquoted -15 is kept as
// written. Keywords ignore case, INTO and a final semicolon are optional, and a qualified,
// bracketed table name still counts. A table whose name only begins like V_MV_CPTE, a missing
// CUENTA, a count mismatch, an expression, trailing text or an unclosed literal each give no key.
TEST(PedidosDelArchivo, LaClaveDeUnaCabeceraSaleDeSusLiterales) {
  static const struct {
    const char* caso;
    const char* sentencia;
    std::optional<ClavePedido> clave;
  } casos[] = {
      {"como la escribe la exportación",
       "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,FECHAESTFIN,CUENTA,NOMBRE)  "
       "VALUES ('NP','0001-00000002',2,'20240306 09:05:07','20240307','1002','O''Brien, "
       "Patricio')",
       ClavePedido{"NP", "0001-00000002", "1002"}},
      {"en minúsculas, calificada y con punto y coma",
       "insert into dbo.[v_mv_cpte] ( cuenta , tc , IdComprobante ) values ( N'1''0' , 'NP' , "
       "-15 );",
       ClavePedido{"NP", "-15", "1'0"}},
      {"sin INTO", "INSERT V_MV_CPTE (TC,IDCOMPROBANTE,CUENTA) VALUES ('NP','1','2')",
       ClavePedido{"NP", "1", "2"}},
      {"un renglón", "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,CUENTA) VALUES ('NP','1','2')",
       std::nullopt},
      {"sin la cuenta", "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE) VALUES ('NP','1')", std::nullopt},
      {"más valores que columnas",
       "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,CUENTA) VALUES ('NP','1','2','3')", std::nullopt},
      {"una expresión entre los valores",
       "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,CUENTA) VALUES ('NP','1'+'2','3')", std::nullopt},
      {"algo detrás", "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,CUENTA) VALUES ('NP','1','2') x",
       std::nullopt},
      {"un literal sin cerrar", "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,CUENTA) VALUES ('NP','1",
       std::nullopt},
      {"otra sentencia", "UPDATE V_MV_CPTE SET TC='NP'", std::nullopt},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(ClaveDeCabecera(caso.sentencia), caso.clave) << caso.caso;
  }
}

// Read one after another, as a file's statements are, the keys are those
// each statement gives on its own, whichever statement came before.
TEST(PedidosDelArchivo, LasClavesUnaTrasOtraSonLasDeCadaSentencia) {
  // Consecutive statements share a column list and then differ in one detail: spacing, missing or
  // extra values, a semicolon, trailing text, an expression, another table, a repeated column, an
  // N prefix or another verb. Whatever De keeps between calls must not change its answer.
  static const char* const sentencias[] = {
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,NOMBRE)  VALUES "
      "('NP','0001',2,'1002','O''Brien, P.')",
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,NOMBRE)  VALUES "
      "('NP','0002',2,'1''003','(x)')",
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,NOMBRE)  VALUES "
      "( 'NP' , -15 , 2 , +7.50 , '' )",
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,NOMBRE)  VALUES   "
      "('NP','0004',2,'1004','')",
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,NOMBRE)  VALUES "
      "('NP','0005',2,'1005')",
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,NOMBRE)  VALUES "
      "('NP','0006',2,'1006','x','y')",
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,NOMBRE)  VALUES "
      "('NP','0007',2,'1007','x');",
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,NOMBRE)  VALUES "
      "('NP','0008',2,'1008','x') x",
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,NOMBRE)  VALUES "
      "('NP','0009',2,'1009','x'+'y')",
      "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,SECUENCIA) VALUES ('NP','0009',1)",
      "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,SECUENCIA) VALUES ('NP','0009',2)",
      "INSERT INTO v_mv_cpte (cuenta,tc,idcomprobante,tc) VALUES ('1010','NP','0010','XX')",
      "INSERT INTO v_mv_cpte (cuenta,tc,idcomprobante,tc) VALUES ('1011','NP','0011','XX')",
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE) VALUES ('NP','0012')",
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE) VALUES ('NP','0013')",
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,CUENTA) VALUES (N'NP','0014','1014')",
      "UPDATE V_MV_CPTE SET TC='NP'",
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,CUENTA) VALUES ('NP','0015','1015')",
  };
  ClavesDeCabecera claves;
  for (const char* sentencia : sentencias) {
    EXPECT_EQ(claves.De(sentencia), ClaveDeCabecera(sentencia)) << sentencia;
  }
  // Spaces around the values are skipped, and unquoted numbers keep their sign and decimals, so
  // the account is +7.50.
  EXPECT_EQ(claves.De(sentencias[2]), (ClavePedido{"NP", "-15", "+7.50"}));
}

// A statement before any header forms a group with no key. Each header opens a group that takes
// the statements after it until the next header, and an empty list gives no groups.
TEST(PedidosDelArchivo, CadaCabeceraAgrupaLoQueLaSigue) {
  const std::vector<std::string> sentencias = {
      "INSERT INTO V_MV_CPTEINSUMOS (TC) VALUES ('NP')",
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,CUENTA) VALUES ('NP','1','A')",
      "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE) VALUES ('NP','1')",
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,CUENTA) VALUES ('NP','2','B')",
  };
  const std::vector<PedidoDelArchivo> pedidos = AgruparPorPedido(sentencias);
  ASSERT_EQ(pedidos.size(), 3u);
  EXPECT_EQ(pedidos[0].clave, std::nullopt);
  EXPECT_EQ(pedidos[0].sentencias, std::vector<std::string>{sentencias[0]});
  EXPECT_EQ(pedidos[1].clave, (ClavePedido{"NP", "1", "A"}));
  EXPECT_EQ(pedidos[1].sentencias, (std::vector<std::string>{sentencias[1], sentencias[2]}));
  EXPECT_EQ(pedidos[2].clave, (ClavePedido{"NP", "2", "B"}));
  EXPECT_TRUE(AgruparPorPedido({}).empty());
}

}  // namespace
}  // namespace tolvane

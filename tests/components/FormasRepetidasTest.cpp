#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/sqlite/FormasRepetidas.h"
#include "components/sqlite/MotorSqlite.h"
#include "support/Filas.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

using prueba::Filas;

std::string Describir(const std::optional<FormaConParametros>& forma) {
  if (!forma) return "ninguna";
  std::string texto = forma->texto;
  for (const Valor& valor : forma->valores) texto += " | " + valor.Texto();
  return texto;
}

TEST(FormasRepetidas, SacaLosLiteralesDeTextoYNadaMas) {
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
      {"los números quedan", "INSERT INTO t (a, b) VALUES (12.5, 'x') ORDER BY 1",
       "INSERT INTO t (a, b) VALUES (12.5, ?) ORDER BY 1 | x"},
      {"nombres y comentarios quedan", "DELETE FROM \"it's\" /* 'no' */ WHERE a = '' -- 'tampoco'",
       "DELETE FROM \"it's\" /* 'no' */ WHERE a = ? -- 'tampoco' | "},
      {"sin literales", "DELETE FROM t WHERE a = 1", "ninguna"},
      {"ya tiene parámetros", "UPDATE t SET a = ? WHERE b = 'x'", "ninguna"},
      {"parámetro con nombre", "UPDATE t SET a = :a WHERE b = 'x'", "ninguna"},
      {"blob", "UPDATE t SET a = x'0A' WHERE b = 'x'", "ninguna"},
      {"literal sin cerrar", "UPDATE t SET a = 'x", "ninguna"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(Describir(SacarLiteralesDeTexto(caso.sql)), caso.forma) << caso.nombre;
  }
}

TEST(FormasRepetidas, ReconoceUnaFormaDesdeSuSegundaVez) {
  FormasRepetidas formas;
  EXPECT_FALSE(formas.Reconocer("UPDATE t SET a = 'x' WHERE b = 'y'"));
  EXPECT_EQ(Describir(formas.Reconocer("UPDATE t SET a = 'z' WHERE b = 'w'")),
            "UPDATE t SET a = ? WHERE b = ? | z | w");
  EXPECT_FALSE(formas.Reconocer("UPDATE t SET a = 'x' WHERE b = 1"));
  EXPECT_FALSE(formas.Reconocer("UPDATE t SET a = 'x' WHERE b = 2")) << "otro número, otra forma";
  EXPECT_TRUE(formas.Reconocer("delete FROM t WHERE b = 'y'") ||
              formas.Reconocer("delete FROM t WHERE b = 'z'"));
  EXPECT_FALSE(formas.Reconocer("INSERT INTO t (a) VALUES ('x')") ||
               formas.Reconocer("INSERT INTO t (a) VALUES ('y')"))
      << "las inserciones no se miran";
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
    return std::make_unique<MotorSqlite>(datos);
  }();
};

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
  const Errores errores = Lote(
      "UPDATE TA_MONEDAS SET Codigo = '4' WHERE Codigo = '3'\r\n"
      "UPDATE TA_MONEDAS SET Codigo = '5' WHERE Codigo = '4'\r\n"
      "UPDATE TA_MONEDAS SET Codigo = '1' WHERE Codigo = '2'\r\n"
      "UPDATE TA_MONEDAS SET Codigo = '6' WHERE Codigo = '5'");
  ASSERT_EQ(errores.Count(), 1);
  EXPECT_EQ(errores.Item(0).NativeError, 2627);
  EXPECT_NE(errores.Item(0).Description.find("sentencia 3: UPDATE TA_MONEDAS SET Codigo ="),
            std::string::npos)
      << errores.Item(0).Description;
  EXPECT_EQ(Monedas(), (Filas{{Valor("1"), Valor("Pesos")},
                              {Valor("2"), Valor("Dólares")},
                              {Valor("6"), Valor("Reales")}}));
}

}  // namespace
}  // namespace tolvane

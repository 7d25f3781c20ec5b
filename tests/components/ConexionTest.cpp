#include <gtest/gtest.h>

#include "components/clsConexion.h"
#include "components/clsUtiles.h"
#include "errors/ErrorEjecucion.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

// The connection component over a real embedded station database.
class ConexionTest : public prueba::PruebaConPlataforma {
 protected:
  void SetUp() override {
    Cnn().BaseDeDatos = "estacion";
    Cnn().Usuario = "vendedor1";
    Cnn().Password = "secreta";
    ASSERT_TRUE(Cnn().Conectar(true, 3, "", true, true)) << Cnn().UltimoError();
  }

  int Contar(const std::string& sql) {
    Recordset rs;
    Cnn().AbrirRecordset(sql, rs);
    return static_cast<int>(rs.Dato("n").AEntero());
  }

  Errores& Errors() { return Cnn().conexion().Errors(); }
};

TEST_F(ConexionTest, ElMotorEmbebidoEsUnArchivoYNoSeLeeComoOracle) {
  EXPECT_TRUE(Cnn().Conectado());
  EXPECT_EQ(Cnn().Motor(), "SQLite");
  EXPECT_EQ(BuscarSinMayusculas(Cnn().Motor(), "oracle"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(carpeta.Ruta() / "datos" / "estacion.db"));
}

TEST_F(ConexionTest, ErrorsSoloTieneLosErroresDeLaUltimaLlamada) {
  Cnn().Ejecutar("INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos')");
  EXPECT_EQ(Errors().Count(), 0);
  long afectados = 0;
  Cnn().Ejecutar(
      "\r\nINSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'otra vez')"
      "\r\nINSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('2', 'Dólares')",
      afectados);
  ASSERT_EQ(Errors().Count(), 1);
  EXPECT_EQ(Errors().Item(0).NativeError, 2627);
  EXPECT_EQ(afectados, 1) << "the statement after the failing one still ran";
  EXPECT_THROW((void)Errors().Item(1), ErrorEjecucion);

  Cnn().Ejecutar("UPDATE TA_MONEDAS SET Descripcion = 'Pesos' WHERE Codigo = '1'");
  EXPECT_EQ(Errors().Count(), 0) << "an earlier failure must not look like this call's";

  Recordset rs;
  EXPECT_THROW(Cnn().AbrirRecordset("SELECT * FROM NO_EXISTE", rs), ErrorEjecucion);
  EXPECT_EQ(Errors().Count(), 1);
  EXPECT_FALSE(rs.Abierto());
  Cnn().AbrirRecordset("SELECT COUNT(*) AS n FROM TA_MONEDAS", rs);
  EXPECT_EQ(Errors().Count(), 0);
}

TEST_F(ConexionTest, RecordsetDeSoloAvance) {
  Recordset rs;
  Cnn().AbrirRecordset("SELECT Codigo, Descripcion FROM TA_MONEDAS", rs, nullptr, 0, 1, -1, true);
  EXPECT_TRUE(rs.Bof());
  EXPECT_TRUE(rs.Eof());
  EXPECT_THROW((void)rs.Dato("Codigo"), ErrorEjecucion);

  Cnn().Ejecutar(
      "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos') "
      "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('2', 'Dólares')");
  ASSERT_EQ(Errors().Count(), 0);
  Cnn().AbrirRecordset("SELECT Codigo, Descripcion FROM TA_MONEDAS ORDER BY Codigo", rs);
  EXPECT_FALSE(rs.Bof());
  EXPECT_EQ(rs.Dato("CODIGO").ATexto(), "1");
  EXPECT_EQ(rs.Fields("descripcion").Value().ATexto(), "Pesos");
  try {
    (void)rs.Dato("NoHay");
    ADD_FAILURE() << "an unknown field was found";
  } catch (const ErrorEjecucion& error) {
    EXPECT_EQ(error.Numero(), nro_error::kElementoNoEncontrado);
  }
  rs.MoveNext();
  EXPECT_EQ(rs.Dato("Descripcion").ATexto(), "Dólares");
  rs.MoveFirst();
  EXPECT_EQ(rs.Dato("Codigo").ATexto(), "1") << "MoveFirst goes back to the first row";
  rs.MoveNext();
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_FALSE(rs.Bof());
  EXPECT_THROW(rs.MoveNext(), ErrorEjecucion);
  EXPECT_THROW(rs.Fields("Codigo") = Valor("3"), ErrorEjecucion) << "read-only recordset";
  Cnn().CerrarRecordset(rs);
  EXPECT_THROW((void)rs.Eof(), ErrorEjecucion);
}

TEST_F(ConexionTest, AddNewYUpdateEscribenUnaFila) {
  const std::string sql = "SELECT * FROM ta_configuracion with(nolock)  WHERE CLAVE = 'TIMEOUT'";
  Recordset rs;
  Cnn().AbrirRecordset(sql, rs, nullptr, 2, 3, -1, true);
  ASSERT_TRUE(rs.Bof());
  rs.AddNew();
  rs.Fields("Clave") = Valor("TIMEOUT");
  rs.Fields("Valor") = Valor("90");
  rs.Fields("Grupo") = Valor("BaseDeDatos");
  rs.Update();
  EXPECT_EQ(rs.Dato("Valor").ATexto(), "90");

  Cnn().AbrirRecordset(sql, rs, nullptr, 2, 3, -1, true);
  ASSERT_FALSE(rs.Bof());
  rs.Fields("Valor") = Valor("120");
  rs.Update();
  EXPECT_EQ(Contar("SELECT COUNT(*) AS n FROM ta_configuracion"), 1);
  EXPECT_EQ(Contar("SELECT COUNT(*) AS n FROM ta_configuracion WHERE Valor = '120'"), 1);
}

TEST_F(ConexionTest, UnUpdateRechazadoNoDejaNadaEscrito) {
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

TEST_F(ConexionTest, FormatearValorDuplicaElDelimitador) {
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

TEST_F(ConexionTest, ObtenerDatoBuscaPorClaveSinQueElValorCambieLaConsulta) {
  Cnn().Ejecutar("INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos')");
  EXPECT_EQ(Cnn().ObtenerDato("TA_MONEDAS", "1", "Descripcion", "Codigo", 8, "", true, 0),
            Valor("Pesos"));
  EXPECT_EQ(Cnn().ObtenerDato("TA_MONEDAS", "7", "Descripcion", "Codigo", 8, "", true, 0), Valor());
  EXPECT_EQ(
      Cnn().ObtenerDato("TA_MONEDAS", "x' OR '1'='1", "Descripcion", "Codigo", 8, "", true, 0),
      Valor());
}

class ConexionFallida : public prueba::PruebaConPlataforma {};

TEST_F(ConexionFallida, UnArchivoQueNoEsUnaBaseDaUnErrorClaroSinLaContrasena) {
  prueba::EscribirBytes(carpeta.Ruta() / "datos" / "roto.db", std::string(4096, 'x'));
  Cnn().BaseDeDatos = "roto";
  Cnn().Password = "secreta";
  EXPECT_FALSE(Cnn().Conectar(true, 3, "", true, true));
  EXPECT_FALSE(Cnn().Conectado());
  EXPECT_FALSE(Cnn().UltimoError().empty());
  EXPECT_EQ(Cnn().UltimoError().find("secreta"), std::string::npos);
  EXPECT_EQ(Cnn().Motor(), "");
  EXPECT_THROW(Cnn().Ejecutar("SELECT 1"), ErrorEjecucion);
  EXPECT_EQ(prueba::LeerBytes(carpeta.Ruta() / "datos" / "roto.db"), std::string(4096, 'x'));
}

}  // namespace
}  // namespace tolvane

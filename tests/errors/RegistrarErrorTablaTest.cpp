/*
 * Checks that RegistrarErrorTabla writes one row into AUX_ERR through the session's main
 * connection and hands the process name back to the caller. Conectar builds a station database on
 * the test platform and logs in as vendedor1, and Fila reads that row back column by column. The
 * tests cover how each column is filled, a given process name, masking of credentials in the
 * description and the statement, and silence when there is no connection or no table.
 */
#include <gtest/gtest.h>

#include "components/conexion/Enlace.h"
#include "components/sqlite/MotorSqlite.h"
#include "errors/RegistrarErrorTabla.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

class RegistrarErrorTablaTest : public prueba::PruebaConPlataforma {
 protected:
  // ASSERT_TRUE in a void helper only leaves the helper, so a failed connection is reported but
  // the test still goes on.
  void Conectar(const char* base) {
    CrearEstacion(Os(), base);
    sesion.Principal().BaseDeDatos = base;
    sesion.Principal().Usuario = "vendedor1";
    ASSERT_TRUE(sesion.Principal().Conectar()) << sesion.Principal().UltimoError();
  }

  // The single row of AUX_ERR, column by column.
  std::map<std::string, Valor> Fila() {
    Recordset rs;
    sesion.Principal().AbrirRecordset("SELECT * FROM AUX_ERR", rs);
    std::map<std::string, Valor> fila;
    // An empty map means no row was written; callers check this with ASSERT_FALSE(fila.empty())
    // before reading columns.
    if (rs.Eof()) return fila;
    for (const std::string& columna : rs.Columnas()) fila[columna] = rs.Dato(columna);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof()) << "more than one row";
    return fila;
  }
};

TEST_F(RegistrarErrorTablaTest, EscribeCadaColumna) {
  Conectar("estacion");
  const std::string descripcion(300, 'd');
  // Carriage returns and 5000 characters must come back unchanged, so the statement is neither cut
  // nor rewritten.
  const std::string sql = "BEGIN TRANSACTION \r\r\r" + std::string(5000, 's') + "\r";
  std::string proceso;
  RegistrarErrorTabla(sesion, sql, proceso, 2627, descripcion);
  EXPECT_EQ(proceso, "tolvane") << "handed back to the caller";

  const auto fila = Fila();
  ASSERT_FALSE(fila.empty());
  EXPECT_EQ(fila.at("Proceso").ATexto(sesion.Sistema().regional), "tolvane");
  // The comparison is between Valor objects, so a date stored as text would not match.
  EXPECT_EQ(fila.at("Fecha"), Valor(FechaHora{2024, 3, 5, 14, 7, 0}))
      << "written as 05/03/24 14:07, stored by the database as a date";
  EXPECT_EQ(fila.at("Error").AEntero(sesion.Sistema().regional), 2627);
  EXPECT_EQ(fila.at("Descripcion").ATexto(sesion.Sistema().regional), std::string(250, 'd'));
  EXPECT_EQ(fila.at("SQL").ATexto(sesion.Sistema().regional), sql);
  // vendedor1 is the user set by Conectar, and pc01 is the machine name the test platform is
  // expected to report.
  EXPECT_EQ(fila.at("PC").ATexto(sesion.Sistema().regional), "pc01");
  EXPECT_EQ(fila.at("Usuario").ATexto(sesion.Sistema().regional), "vendedor1");
}

TEST_F(RegistrarErrorTablaTest, ProcesoDadoYDescripcionVacia) {
  Conectar("estacion");
  // A non-empty process name is written as given and not overwritten; the negative error number
  // must be stored whole.
  std::string proceso = "OTRO";
  RegistrarErrorTabla(sesion, "x", proceso, -2147217900, "");
  EXPECT_EQ(proceso, "OTRO");
  const auto fila = Fila();
  ASSERT_FALSE(fila.empty());
  EXPECT_EQ(fila.at("Proceso").ATexto(sesion.Sistema().regional), "OTRO");
  EXPECT_EQ(fila.at("Error").AEntero(sesion.Sistema().regional), -2147217900);
  EXPECT_EQ(fila.at("Descripcion").ATexto(sesion.Sistema().regional), "");
}

// The error log is read by others: the description and the statement keep
// no credential.
TEST_F(RegistrarErrorTablaTest, NoGuardaClaves) {
  Conectar("estacion");
  // The connection's password becomes a known secret for the masker; it is cleared afterwards so
  // later steps do not inherit it.
  sesion.Principal().Password = "s3creta";
  std::string proceso;
  RegistrarErrorTabla(sesion, "sp_addlogin 'u', 's3creta'", proceso, 18456,
                      "Login failed 'UID=u;PWD=otra' (s3creta)");
  sesion.Principal().Password.clear();
  const auto fila = Fila();
  ASSERT_FALSE(fila.empty());
  EXPECT_EQ(fila.at("Descripcion").ATexto(sesion.Sistema().regional),
            "Login failed 'UID=u;PWD=****' (****)");
  // The known password is masked inside the SQL literal, while the description's PWD= value is
  // masked even though it differs from it.
  EXPECT_EQ(fila.at("SQL").ATexto(sesion.Sistema().regional), "sp_addlogin 'u', '****'");
}

TEST_F(RegistrarErrorTablaTest, NuncaSeQuejaSinTablaNiConexion) {
  std::string proceso;
  // Even with the connection closed, the default process name is still handed back.
  EXPECT_NO_THROW(RegistrarErrorTabla(sesion, "x", proceso, 1, "y")) << "closed connection";
  EXPECT_EQ(proceso, "tolvane");
  Conectar("KT_JWHLTTUEHPMD");  // a database without AUX_ERR
  EXPECT_NO_THROW(RegistrarErrorTabla(sesion, "x", proceso, 1, "y"));
  // Neither the closed connection nor the missing table may show a dialog.
  EXPECT_TRUE(dialogos->mostrados.empty());
}

}  // namespace
}  // namespace tolvane

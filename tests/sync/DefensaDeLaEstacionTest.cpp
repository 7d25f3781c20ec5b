// The embedded engine's own guard, beneath the classification of a received
// file: a hardened connection, and while a received file runs, an engine
// confined to what the file may do. The statements are sent as a file's
// batch would be, straight to the engine, as if the classification had let
// them through.

#include <gtest/gtest.h>

#include "EstacionDePrueba.h"
#include "components/conexion/Enlace.h"

namespace tolvane {
namespace {

class DefensaDeLaEstacion : public prueba::PruebaDeEstacion {
 protected:
  Motor& motor() { return sesion.Principal().conexion().MotorAbierto(); }

  // The errors of `lote`, one description a line; empty when it ran.
  std::string ErroresDe(std::string_view lote) {
    tolvane::Errores errores;
    long afectados = 0;
    motor().EjecutarLote(lote, errores, afectados);
    std::string texto;
    for (int i = 0; i < errores.Count(); ++i) texto += errores.Item(i).Description + "\n";
    return texto;
  }
};

constexpr const char* kCabecera =
    "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,CUENTA,NOMBRE,IMPORTE)  VALUES "
    "('NP','77',0,'20240305','1001','Cliente',10)";
constexpr const char* kRenglon =
    "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDARTICULO,SECUENCIA,TOTAL)  "
    "VALUES ('NP','77',0,'A1',1,10)";

TEST_F(DefensaDeLaEstacion, CadaConexionEstaEndurecida) {
  static const struct {
    const char* nombre;
    const char* sql;
    const char* enElError;
  } casos[] = {
      {"fts3_tokenizer con un puntero", "SELECT fts3_tokenizer('evil', X'4141414141414141')",
       "disabled"},
      {"el esquema a mano",
       "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'x' WHERE name = 'MV_CPTE'",
       "may not be modified"},
      {"una extensión", "SELECT load_extension('/lib/x86_64-linux-gnu/libc.so.6')",
       "not authorized"},
  };
  for (const auto& caso : casos) {
    EXPECT_NE(ErroresDe(caso.sql).find(caso.enElError), std::string::npos)
        << caso.nombre << ": " << ErroresDe(caso.sql);
  }
  EXPECT_EQ(ErroresDe("CREATE VIRTUAL TABLE zz USING fts3(tokenize=evil)").empty(), false)
      << "no tokenizer of the file's choosing was registered";
  Recordset rs;
  sesion.Principal().AbrirRecordset("PRAGMA trusted_schema", rs);
  EXPECT_EQ(rs.Dato(std::size_t{0}).AEntero(sesion.Sistema().regional), 0);
  rs.Close();
  sesion.Principal().AbrirRecordset("SELECT COUNT(*) AS n FROM sqlite_master WHERE sql = 'x'", rs);
  EXPECT_EQ(rs.Dato("n").AEntero(sesion.Sistema().regional), 0);
}

TEST_F(DefensaDeLaEstacion, ConfinadaSoloCorreLoQueElArchivoPuedeHacer) {
  CargarPedidosDePrueba();
  const long antes = Contar("1 = 1");
  const long marcados = Marcados();
  // A form prepared before the confinement is checked again when it next runs.
  Ejecutar("UPDATE MV_CPTE SET NROCOMPROBANTEASOCIADO = 'X' WHERE IDCOMPROBANTE = 'ninguno'");
  Ejecutar("BEGIN TRANSACTION");
  const SentenciasPermitidas permitidas;
  motor().Confinar(&permitidas);
  static const struct {
    const char* nombre;
    const char* sql;
    const char* enElError;
  } refusadas[] = {
      {"otra tabla", "INSERT INTO MV_CPTE (TC, IDCOMPROBANTE, CUENTA) VALUES ('NP', 'x', '1')",
       "not authorized"},
      {"una forma preparada antes",
       "UPDATE MV_CPTE SET NROCOMPROBANTEASOCIADO = 'AUTO' WHERE IDCOMPROBANTE = 'otro'",
       "not authorized"},
      {"una función",
       "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, NOMBRE) VALUES ('NP', "
       "'y', '1', hex(fts3_tokenizer('simple')))",
       "not authorized"},
      {"una lectura de otra tabla",
       "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, NOMBRE) VALUES ('NP', 'z', '1', "
       "(SELECT NOMBRE FROM MV_CPTE LIMIT 1))",
       "prohibited"},
      {"ATTACH", "ATTACH DATABASE ':memory:' AS s", "not authorized"},
      {"PRAGMA", "PRAGMA foreign_keys = OFF", "not authorized"},
      {"CREATE TRIGGER", "CREATE TRIGGER t AFTER INSERT ON MV_CPTE BEGIN DELETE FROM MV_CPTE; END",
       "not authorized"},
      {"COMMIT", "COMMIT TRANSACTION", "las transacciones las abre y cierra el programa"},
      {"BEGIN", "BEGIN TRANSACTION", "las transacciones las abre y cierra el programa"},
  };
  for (const auto& caso : refusadas) {
    EXPECT_NE(ErroresDe(caso.sql).find(caso.enElError), std::string::npos)
        << caso.nombre << ": " << ErroresDe(caso.sql);
  }
  // An order through the views, and what their triggers write, goes in.
  EXPECT_EQ(ErroresDe(kCabecera), "");
  EXPECT_EQ(ErroresDe(kRenglon), "");
  motor().Confinar(nullptr);
  Ejecutar("COMMIT TRANSACTION");
  EXPECT_EQ(Contar("1 = 1"), antes + 1);
  EXPECT_EQ(Contar("IDCOMPROBANTE = '77' AND NOMBRE = 'Cliente'"), 1);
  EXPECT_EQ(Marcados(), marcados);
  // Lifted, the program's own statements run again.
  Ejecutar("UPDATE MV_CPTE SET NROCOMPROBANTEASOCIADO = 'X' WHERE IDCOMPROBANTE = 'ninguno'");
}

}  // namespace
}  // namespace tolvane

// What SQL Server answers to a batch, through its drivers, and what the
// connection's Errors collection holds afterwards: the records ADO would hold.
// No SQL Server can run here, so the answers come from the stand-in driver of
// tests/odbc/driver, loaded by the real unixODBC driver manager; each script
// below says whose documented behaviour it plays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FuentesOdbc.h"
#include "base/ErrorEjecucion.h"
#include "components/conexion/Enlace.h"
#include "startup/EjecutarScript.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

// SQL Server's messages, as Microsoft's driver prefixes them.
constexpr const char* kDuplicado =
    "[Microsoft][ODBC Driver 18 for SQL Server][SQL Server]Violation of PRIMARY KEY constraint "
    "'PK_TA_MONEDAS'. Cannot insert duplicate key in object 'dbo.TA_MONEDAS'. The duplicate key "
    "value is (1).";
// Native 547 and the constraint message used by kFalloRestriccion.
constexpr const char* kRestriccion =
    "[Microsoft][ODBC Driver 18 for SQL Server][SQL Server]The INSERT statement conflicted with "
    "the FOREIGN KEY constraint \"FK_MV_CPTEINSUMOS_MV_CPTE\".";
// The 3621 record that follows each failed statement in these scripts.
constexpr const char* kTerminada =
    "[Microsoft][ODBC Driver 18 for SQL Server][SQL Server]The statement has been terminated.";

// The import of four statements: the second a duplicate key, the last a
// line without its header.
constexpr const char* kLote =
    "\r\nINSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('2', 'Reales')"
    "\r\nINSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'otra vez')"
    "\r\nINSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('3', 'Dólares')"
    "\r\nINSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, SECUENCIA) VALUES ('NP', 'X', 1)";

// Builds two script records, "DIAG state native text": the 2627 error in 23000, then 3621 in
// 01000. kFalloRestriccion is spelt out because its native number is 547, not the 2627 that Fallo
// fixes.
std::string Fallo(const char* mensaje) {
  return std::string("DIAG 23000 2627 ") + mensaje + "\nDIAG 01000 3621 " + kTerminada + "\n";
}

const std::string kFalloDuplicado = Fallo(kDuplicado);
const std::string kFalloRestriccion =
    std::string("DIAG 23000 547 ") + kRestriccion + "\nDIAG 01000 3621 " + kTerminada + "\n";

// One record expected in Errors: the driver's native number and SQLState, the program's own error
// number and the full text.
struct Esperado {
  int nativo;
  const char* estado;
  std::int32_t numero;
  std::string descripcion;
};

// Order matters: each failure is followed by its 3621. All four map to kViolacionIntegridad,
// including the 01000 records.
const std::vector<Esperado> kLosDosFallos = {
    {2627, "23000", nro_error::kViolacionIntegridad, kDuplicado},
    {3621, "01000", nro_error::kViolacionIntegridad, kTerminada},
    {547, "23000", nro_error::kViolacionIntegridad, kRestriccion},
    {3621, "01000", nro_error::kViolacionIntegridad, kTerminada},
};

class LoteServidorTest : public prueba::PruebaConPlataforma {};

// Each case pairs a script with the records and row count expected; the batch is sent once, and
// the driver's log must show it unsplit.
TEST_F(LoteServidorTest, ErrorsTieneCadaErrorDelLoteEnOrdenComoLoTendriaAdo) {
  // afectados counts the rows of the successful results that reach the program: two "filas=1"
  // results give 2 in the first three cases, but only 1 when the script stops after the first
  // error.
  const struct {
    const char* caso;
    const char* lote;
    std::string guion;
    std::vector<Esperado> errores;
    long afectados;
  } casos[] = {
      {"Microsoft's driver answers SQL_ERROR for a statement that fails in the middle of a "
       "batch that goes on (its SQLMoreResults, unlike the ODBC reference); 3621 follows each "
       "error",
       kLote,
       "LOTE\nRESULTADO EXITO filas=1\nRESULTADO ERROR\n" + kFalloDuplicado +
           "RESULTADO EXITO filas=1\nRESULTADO ERROR\n" + kFalloRestriccion,
       kLosDosFallos, 2},
      {"the ODBC reference: a failed statement that is not the last of a batch that goes on "
       "answers SQL_SUCCESS_WITH_INFO",
       kLote,
       "LOTE\nRESULTADO EXITO filas=1\nRESULTADO INFO\n" + kFalloDuplicado +
           "RESULTADO EXITO filas=1\nRESULTADO ERROR\n" + kFalloRestriccion,
       kLosDosFallos, 2},
      {"FreeTDS reports a failing statement one result late: the third statement's count "
       "comes before the second's error, and the last statement's error after its place",
       kLote,
       "LOTE\nRESULTADO EXITO filas=1\nRESULTADO EXITO filas=1\nRESULTADO ERROR\n" +
           kFalloDuplicado + "RESULTADO ERROR\n" + kFalloRestriccion,
       kLosDosFallos, 2},
      {"FreeTDS answers SQL_NO_DATA right after an error and loses what the batch did next "
       "(the server ran it; the 547 never reaches the program)",
       kLote,
       "LOTE\nRESULTADO EXITO filas=1\nRESULTADO ERROR\n" + kFalloDuplicado,
       {kLosDosFallos[0], kLosDosFallos[1]},
       1},
      {"a PRINT, a Null left out of an aggregate and a change of database are warnings "
       "(SQL_SUCCESS_WITH_INFO, 01xxx), not errors",
       "PRINT 'Importando'\r\nSELECT SUM(IMPORTE) AS total FROM MV_CPTE\r\nUSE VENTAS",
       "LOTE\nRESULTADO INFO\nDIAG 01000 0 [Microsoft][ODBC Driver 18 for SQL Server][SQL "
       "Server]Importando\nRESULTADO INFO columnas=total\nFILA 10\nDIAG 01003 8153 "
       "[Microsoft][ODBC Driver 18 for SQL Server][SQL Server]Warning: Null value is eliminated "
       "by an aggregate or other SET operation.\nRESULTADO INFO\nDIAG 01000 5701 "
       "[Microsoft][ODBC Driver 18 for SQL Server][SQL Server]Changed database context to "
       "'VENTAS'.\n",
       {},
       0},
      {"sp_addlogin of a login that exists: 15025, which the statistics login reads",
       "EXEC  sp_addlogin N'KT_JWHLTTUEHPMD', 'KT_JWHLTTUEHPMD', 'KT_JWHLTTUEHPMD','Spanish'",
       "LOTE\nRESULTADO ERROR\nDIAG 42000 15025 [Microsoft][ODBC Driver 18 for SQL "
       "Server][SQL Server]The server principal 'KT_JWHLTTUEHPMD' already exists.\n",
       {{15025, "42000", nro_error::kErrorEnComando,
         "[Microsoft][ODBC Driver 18 for SQL Server][SQL Server]The server principal "
         "'KT_JWHLTTUEHPMD' already exists."}},
       0},
  };
  // Every case reuses the same folder and session. The new ServidorDePrueba overwrites guion.txt
  // and deletes the old log, so Ejecutadas sees only this case's batch.
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    const prueba::ServidorDePrueba servidor(carpeta.Ruta(), *ambiente, caso.guion);
    ASSERT_TRUE(servidor.Conectar(sesion.Principal())) << sesion.Principal().UltimoError();
    // Confirms that the connection took the server path chosen through the environment's driver
    // setting.
    EXPECT_EQ(sesion.Principal().Motor(), "SQL Server");
    // Starts at -1, so a call that never writes the count fails the comparison below.
    long afectados = -1;
    sesion.Principal().Ejecutar(caso.lote, afectados);

    const Errores& errores = sesion.Principal().conexion().Errors();
    // ASSERT stops the case before the loop indexes past caso.errores.
    ASSERT_EQ(errores.Count(), static_cast<int>(caso.errores.size()));
    for (int i = 0; i < errores.Count(); ++i) {
      const Esperado& esperado = caso.errores[static_cast<std::size_t>(i)];
      EXPECT_EQ(errores.Item(i).NativeError, esperado.nativo) << i;
      EXPECT_EQ(errores.Item(i).SQLState, esperado.estado) << i;
      EXPECT_EQ(errores.Item(i).Number, esperado.numero) << i;
      EXPECT_EQ(errores.Item(i).Description, esperado.descripcion) << i;
    }
    EXPECT_EQ(afectados, caso.afectados);
    // One call, as written: SQL Server runs the batch itself.
    EXPECT_EQ(servidor.Ejecutadas(), std::vector<std::string>{prueba::ComoEnElRegistro(caso.lote)});
  }
}

TEST_F(LoteServidorTest, ElScriptDeshaceYSuMensajeLlevaElErrorYNoElResumen) {
  // Three batches in order: the failing insert, a successful rollback, then a result set with
  // those columns.
  const prueba::ServidorDePrueba servidor(
      carpeta.Ruta(), *ambiente,
      "LOTE\nRESULTADO ERROR\n" + kFalloDuplicado +
          "LOTE\nRESULTADO EXITO\n"  // ROLLBACK TRANSACTION
          "LOTE\nRESULTADO EXITO columnas=Id,Proceso,Fecha,Error,Descripcion,SQL,PC,Usuario\n");
  ASSERT_TRUE(servidor.Conectar(sesion.Principal())) << sesion.Principal().UltimoError();
  bool huboError = false;
  std::int32_t nroError = -1;
  std::string texto;
  std::string mensaje;
  // texto receives the batch as sent, which is compared below with the first logged batch; mensaje
  // receives the error text.
  EjecutarScript(sesion, {"INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'otra vez')"},
                 huboError, nroError, false, false, texto, mensaje, false);
  EXPECT_TRUE(huboError);
  EXPECT_EQ(nroError, 2627);
  EXPECT_EQ(mensaje, std::string("2627 : ") + kDuplicado + "\r\n")
      << "SQL Server's closing 3621 is the last record and stays out of the message";
  const std::vector<std::string> lotes = servidor.Ejecutadas();
  // Checked before the two indexed reads below.
  ASSERT_GE(lotes.size(), 2u);
  EXPECT_EQ(lotes[0], prueba::ComoEnElRegistro(texto));
  EXPECT_EQ(lotes[1], "ROLLBACK TRANSACTION");
}

}  // namespace
}  // namespace tolvane

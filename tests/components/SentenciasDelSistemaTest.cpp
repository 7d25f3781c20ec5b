/*
 * Runs the SQL texts the program sends, in SQL Server's dialect, against a station built from the
 * schema and seeded in SetUp. The first test walks an ordered list of cases on one connection, so
 * each case sees the rows left by earlier ones. A query case checks its row count, and a batch
 * case checks its error count and native number. The report texts are assembled from the constant
 * pieces and helpers below, joined to their filters as the program joins them. The second test
 * checks the values the voucher report returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/ErrorEjecucion.h"
#include "components/TransferenciaDePrueba.h"
#include "components/sqlite/MotorSqlite.h"
#include "support/Filas.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

using prueba::Filas;

// Every SQL text the program sends, in SQL Server's dialect and with its own
// blanks, run on a station made by the schema: each one runs, or fails with
// the error its caller expects.
class SentenciasDelSistemaTest : public prueba::PruebaConPlataforma {
 protected:
  // SetUp rather than a field initializer, so the ASSERT on the seed batch can stop the test.
  void SetUp() override {
    DatosConexion datos;
    datos.baseDeDatos = "estacion";
    CrearEstacion(Os(), datos.baseDeDatos);
    motor = std::make_unique<MotorSqlite>(Os(), datos);
    // Four headers are seeded: the default order 000100000001X, a second order 000100000002X, a
    // credit note (NC) of 50 and a payment (PG). The first order also gets two lines, sequences 1
    // and 2.
    prueba::CabeceraDePrueba segundo;
    segundo.numero = "000100000002X";
    segundo.complemento = "1";
    prueba::CabeceraDePrueba notaDeCredito;
    notaDeCredito.tc = "NC";
    notaDeCredito.importe = "50";
    prueba::CabeceraDePrueba pago;
    pago.tc = "PG";
    prueba::LineaDePrueba segundaLinea;
    segundaLinea.secuencia = "2";
    segundaLinea.cantidad = "3";
    // The three mv_Asientos rows differ in Estado (NULL, 2, 0) and conciliado (0, 0, 1), which the
    // differences cases filter on. The user row stores Nombre 'juan', and UNegocio '   2' with
    // leading blanks.
    const std::string lote =
        "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos')\r\n"
        "INSERT INTO TA_MENU (Clave, Nombre, Proceso) VALUES ('TV01', 'Transferencia de "
        "pedidos', 'TOLVANE.EXE')\r\n"
        "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('JUAN', 'TV01')\r\n"
        "INSERT INTO ta_usuarios (Nombre, UNegocio, VerProforma) VALUES ('juan', '   2', 1)\r\n"
        "INSERT INTO ta_configuracion (Clave, Valor, Grupo) VALUES ('TIMEOUT', '90', "
        "'BaseDeDatos')\r\n"
        "INSERT INTO ta_configuracion (Clave, Valor) VALUES ('[FECHA DESDE]', '01/03/2024')\r\n"
        "INSERT INTO mv_Asientos (fecha, tc, sucursal, numero, letra, SECUENCIA, tc_origen, "
        "Cpte_Origen, cabcuenta, cabnombre, CUENTA, importe, Estado, conciliado) VALUES "
        "('2024-03-01', 'NCPE', '0001', '00000001', 'A', 1, 'FA', '0001000000010A', '1101', "
        "'Núñez', '1101', 10, NULL, 0)\r\n"
        "INSERT INTO mv_Asientos (fecha, tc, sucursal, numero, letra, SECUENCIA, tc_origen, "
        "Cpte_Origen, cabcuenta, cabnombre, CUENTA, importe, Estado, conciliado) VALUES "
        "('2024-03-02', 'NCPE', '0001', '00000002', 'A', 1, 'FA', '0001000000011A', '1102', "
        "'Peña', '1102', 20, 2, 0)\r\n"
        "INSERT INTO mv_Asientos (fecha, tc, sucursal, numero, letra, SECUENCIA, tc_origen, "
        "Cpte_Origen, cabcuenta, cabnombre, CUENTA, importe, Estado, conciliado) VALUES "
        "('2024-03-03', 'NCPE', '0001', '00000003', 'A', 1, 'FA', '0001000000012A', '1103', "
        "'Ibáñez', '1103', 30, 0, 1)\r\n" +
        prueba::InsertarCabecera({}) + "\r\n" + prueba::InsertarLinea({}) + "\r\n" +
        prueba::InsertarLinea(segundaLinea) + "\r\n" + prueba::InsertarCabecera(segundo) + "\r\n" +
        prueba::InsertarCabecera(notaDeCredito) + "\r\n" + prueba::InsertarCabecera(pago);
    Errores errores;
    long afectados = 0;
    motor->EjecutarLote(lote, errores, afectados);
    // The message reads Item(0) only when the assertion fails, which is when at least one error
    // exists.
    ASSERT_EQ(errores.Count(), 0) << errores.Item(0).Description;
  }

  // Reads a query's whole result into rows, and lets errors escape as exceptions.
  Filas Leer(std::string_view sql) { return prueba::LeerFilas(*motor, sql); }

  std::unique_ptr<MotorSqlite> motor;
};

// The voucher report's pieces.
const std::string kS1 =
    "Select fecha,TC,IDCOMPROBANTE,cuenta,nombre,idvendedor,moneda, importe = CASE TC when  'NC' "
    "THEN importe * -1 ELSE IMPORTE END , USUARIO, CONVERT(INT,V_MV_CPTE.ANULADA) AS ANULADA from "
    "V_MV_CPTE  with(nolock) ";
// The tail that follows the WHERE filters: GROUP BY, then ORDER BY ending in USUARIO descending.
const std::string kS2 =
    "  GROUP BY fecha,TC,IDCOMPROBANTE,cuenta,nombre, importe,moneda,USUARIO,V_MV_CPTE.IdVendedor,"
    "CONVERT(INT,V_MV_CPTE.ANULADA) order by FECHA,tc,idcomprobante,cuenta,nombre,USUARIO desc";
// The detail variant left-joins headers to their lines on TC and IDCOMPROBANTE. It negates
// quantities and amounts for NC the same way as the header amount.
const std::string kD =
    "Select fecha,V_MV_CPTE.TC,V_MV_CPTE.IDCOMPROBANTE,cuenta,nombre, idvendedor,moneda, importe "
    "= CASE V_MV_CPTE.TC when  'NC' THEN V_MV_CPTE.importe * -1 ELSE V_MV_CPTE.IMPORTE END  , "
    "USUARIO , CONVERT(INT,V_MV_CPTE.ANULADA) AS ANULADA, V_MV_CpteInsumos.IDARTICULO, "
    "V_MV_CpteInsumos.DESCRIPCION, V_MV_CpteInsumos.IDUNIDAD, CANTIDAD = CASE V_MV_Cpte.TC when  "
    "'NC' THEN V_MV_CpteInsumos.CANTIDAD * -1 ELSE V_MV_CpteInsumos.CANTIDAD END, "
    " COSTO = CASE V_MV_CPTE.TC when  'NC' THEN V_MV_CpteInsumos.COSTO * -1 ELSE "
    "V_MV_CpteInsumos.COSTO END, "
    " IMPORTE = CASE V_MV_CPTE.TC when  'NC' THEN V_MV_CpteInsumos.IMPORTE * -1 ELSE "
    "V_MV_CpteInsumos.IMPORTE END, TOTAL = CASE V_MV_CPTE.TC when  'NC' THEN "
    "V_MV_CpteInsumos.TOTAL * -1 ELSE V_MV_CpteInsumos.TOTAL END, V_MV_CpteInsumos.AlicIva   from "
    "V_MV_CPTE with(nolock) "
    "LEFT OUTER JOIN V_MV_CpteInsumos ON V_MV_Cpte.TC = V_MV_CpteInsumos.TC AND "
    "V_MV_Cpte.IDCOMPROBANTE = V_MV_CpteInsumos.IDCOMPROBANTE ";
// The detail tail groups by every selected line column, so each line stays its own row.
const std::string kD678 =
    "  GROUP BY fecha,V_MV_CPTE.TC,V_MV_CPTE.IDCOMPROBANTE,cuenta,nombre, "
    "V_MV_CPTE.importe,USUARIO, V_MV_CPTE.IdVendedor,CONVERT(INT,V_MV_CPTE.ANULADA)"
    ", V_MV_CpteInsumos.IDARTICULO,v_mv_cpte.Moneda, V_MV_CpteInsumos.DESCRIPCION, "
    "V_MV_CpteInsumos.IDUNIDAD, V_MV_CpteInsumos.CANTIDAD, "
    "V_MV_CpteInsumos.COSTO,V_MV_CpteInsumos.IMPORTE, V_MV_CpteInsumos.TOTAL, "
    "V_MV_CpteInsumos.AlicIva order by "
    "FECHA,V_MV_CPTE.tc,V_MV_CPTE.idcomprobante,cuenta,nombre,USUARIO desc";
// Drops the payment types, so of the four seeded headers only the two orders and the credit note
// remain.
const std::string kSinPagos =
    "  V_MV_CPTE.tc<>'PG' AND V_MV_CPTE.tc<>'OPG' AND V_MV_CPTE.tc<>'PGFP'";
// The differences report.
const std::string kDiferencias =
    "Select fecha,tc_origen,Cpte_Origen,cabcuenta,cabnombre, importe, tc,sucursal,numero,letra, "
    "ISNULL(Estado,0)AS ESTADO from mv_Asientos  where mv_asientos.tc='NCPE' AND "
    "mv_asientos.SECUENCIA=1 and (conciliado = 0)";

// One UPDATE marking an order of account 100001 as sent. The leading CRLF lets several be joined
// into one batch.
std::string Marca(const char* numero) {
  return "\r\n UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE IDCOMPROBANTE='" +
         std::string(numero) + "' AND CUENTA='100001' AND TC='NP'";
}

// Builds seven EXEC statements in one string, each adding the same login name to a server role, so
// the batch gives one error per EXEC.
std::string RolesDeServidor() {
  std::string texto;
  for (const char* rol : {"', sysadmin", "', securityadmin", "', serveradmin", "',  setupadmin",
                          "', processadmin", "', diskadmin", "', dbcreator"}) {
    texto += " EXEC sp_addsrvrolemember N'KT_JWHLTTUEHPMD" + std::string(rol);
  }
  return texto;
}

// The same for seven database roles, with the role named before the login.
std::string RolesDeBase() {
  std::string texto;
  for (const char* rol : {"db_accessadmin", "db_backupoperator", "db_datareader", "db_datawriter",
                          "db_ddladmin", "db_owner", "db_securityadmin"}) {
    texto += " EXEC sp_addrolemember N'" + std::string(rol) + "', N'KT_JWHLTTUEHPMD'";
  }
  return texto;
}

TEST_F(SentenciasDelSistemaTest, CadaSentenciaCorreOFallaComoSeEspera) {
  // kConsulta cases go through Leer and must not throw. kLote cases go through EjecutarLote and
  // must give exactly the stated number of errors.
  enum class Paso { kConsulta, kLote };
  // Counts from the seed: two NP headers are pending, and none remain once both are marked. The
  // repeated order gives one duplicate for its header and one for its line. 'juan ' and
  // '%tolvane%' still find the menu row, and 'JUAN' and 'TimeOut' match 'juan' and 'TIMEOUT', so
  // comparisons ignore case and trailing blanks. The unfiltered voucher list has 3 rows, the
  // filtered one only 000100000002X. With lines there are 4: two for the first order, one empty
  // row for the second order, and one for the credit note, whose TC matches no line.
  const struct {
    const char* nombre;
    Paso paso;
    std::string sql;
    int cantidad;         // rows of a query, errors of a batch
    std::int32_t nativo;  // of each error
  } casos[] = {
      {"pedidos pendientes", Paso::kConsulta,
       "SELECT * FROM V_MV_CPTE WHERE TC='NP' AND (NROCOMPROBANTEASOCIADO='' OR "
       "NROCOMPROBANTEASOCIADO IS NULL)",
       2, 0},
      {"líneas de un pedido", Paso::kConsulta,
       "SELECT * FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE='000100000001X' AND TC='NP'", 2, 0},
      {"marca de los pedidos enviados", Paso::kLote,
       Marca("000100000001X") + Marca("000100000002X"), 0, 0},
      {"ya no quedan pendientes", Paso::kConsulta,
       "SELECT * FROM V_MV_CPTE WHERE TC='NP' AND (NROCOMPROBANTEASOCIADO='' OR "
       "NROCOMPROBANTEASOCIADO IS NULL)",
       0, 0},
      {"un pedido recibido dos veces", Paso::kLote,
       "\r\n" + prueba::InsertarCabecera({}) + "\r\n" + prueba::InsertarLinea({}), 2, 2627},
      {"tarea del menú del usuario", Paso::kConsulta,
       "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre  FROM "
       "TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave  WHERE "
       "(TA_TAREAS.USUARIO = 'juan ') AND (TA_MENU.Proceso LIKE '%tolvane%')",
       1, 0},
      {"registro de acceso en una transacción", Paso::kLote,
       "BEGIN TRANSACTION \r\r\rINSERT INTO Control_Acceso "
       "(Maquina,Usuario,Formulario,Tarea,Ingreso,NombreUsuario) VALUES "
       "('PC01','JUAN','TOLVANE','TRANSFERENCIA DE PEDIDOS','05/03/24 14:07','juan')\r",
       0, 0},
      {"confirmación del registro", Paso::kLote, "COMMIT TRANSACTION", 0, 0},
      {"primera fila del registro", Paso::kConsulta,
       "Select TOP 1 * from Control_Acceso  with(nolock) ", 1, 0},
      {"un guion que falla", Paso::kLote,
       "BEGIN TRANSACTION \r\r\rINSERT INTO Control_Accesos (Maquina) VALUES ('PC01')\r", 1, 208},
      {"vuelta atrás del guion", Paso::kLote, "ROLLBACK TRANSACTION", 0, 0},
      {"tabla de errores", Paso::kConsulta, "select  top 1 * from AUX_ERR  with(nolock) ", 0, 0},
      {"usuario conectado", Paso::kConsulta,
       "Select * from ta_usuarios  with(nolock)  where Nombre = 'JUAN'", 1, 0},
      {"una clave de configuración", Paso::kConsulta,
       "SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = 'TimeOut'", 1, 0},
      {"clave de fecha en mayúsculas", Paso::kConsulta,
       "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WITH(NOLOCK)  WHERE CLAVE = '[FECHA DESDE]'",
       1, 0},
      {"clave que falta", Paso::kConsulta,
       "SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = 'THEME'", 0, 0},
      {"clave para escribir", Paso::kConsulta,
       "SELECT * FROM ta_configuracion with(nolock)  WHERE CLAVE = 'TimeOut'", 1, 0},
      {"comprobantes sin filtros", Paso::kConsulta, kS1 + " WHERE " + kSinPagos + kS2, 3, 0},
      {"comprobantes filtrados", Paso::kConsulta,
       kS1 + " WHERE " + " FECHA>='2024-03-01'" + " AND " + "  FECHA<='2024-03-31'" + " AND " +
           "  CUENTA>='100001'" + " AND " + "  nombre like 'Jos%'" + " AND " +
           "  V_MV_CPTE.tc='NP'" + " AND " + "  substring(V_MV_CPTE.IDCOMPROBANTE,1,4)='0001'" +
           " AND " + " substring(V_MV_CPTE.IDCOMPROBANTE,5,8)='00000002'" + " AND " +
           "  substring(V_MV_CPTE.IDCOMPROBANTE,13,1)='X'" + " AND " + "  idvendedor = '   2'" +
           kS2,
       1, 0},
      {"comprobantes con sus líneas", Paso::kConsulta, kD + " WHERE " + kSinPagos + kD678, 4, 0},
      {"diferencias sin filtros", Paso::kConsulta, kDiferencias + " order by FECHA desc", 2, 0},
      {"diferencias filtradas", Paso::kConsulta,
       kDiferencias +
           " AND ((mv_asientos.cabCUENTA>='1101' AND "
           "mv_asientos.cabCUENTA<='999999999999999') OR (mv_asientos.CUENTA>='1101' "
           "AND mv_asientos.CUENTA<='999999999999999'))" +
           " AND mv_asientos.cabnombre like 'P%'" + " AND  mv_asientos.tc_origen='FA'" +
           " AND  substring(mv_asientos.cpte_origen,1,4)='0001'" + " AND (" +
           " mv_asientos.estado=0 OR  mv_asientos.estado=2" + ")" + " order by FECHA desc",
       1, 0},
      {"alta del login", Paso::kLote,
       "EXEC  sp_addlogin N'KT_JWHLTTUEHPMD', 'KT_JWHLTTUEHPMD', 'KT_JWHLTTUEHPMD','Spanish'", 1,
       2812},
      {"roles de servidor", Paso::kLote, RolesDeServidor(), 7, 2812},
      {"acceso a la base", Paso::kLote,
       " EXEC sp_grantdbaccess @loginame = 'KT_JWHLTTUEHPMD' , @name_in_db ='KT_JWHLTTUEHPMD'", 1,
       2812},
      {"roles de la base", Paso::kLote, RolesDeBase(), 7, 2812},
  };
  // The unreconciled asientos are the first two, and the filtered case keeps only 'Peña', whose
  // Estado 2 passes. The failing script inserts into a table that does not exist before its
  // ROLLBACK batch. Login and role cases fail once per EXEC with the missing-procedure number: 1,
  // 7, 1 and 7 errors.
  for (const auto& caso : casos) {
    if (caso.paso == Paso::kConsulta) {
      try {
        // A query that throws becomes a failure naming the case, and the loop moves on to the next
        // case.
        EXPECT_EQ(Leer(caso.sql).size(), static_cast<std::size_t>(caso.cantidad)) << caso.nombre;
      } catch (const ErrorEjecucion& error) {
        ADD_FAILURE() << caso.nombre << ": " << error.Descripcion();
      }
      continue;
    }
    Errores errores;
    long afectados = 0;
    motor->EjecutarLote(caso.sql, errores, afectados);
    // ASSERT stops the loop at the first batch with the wrong count, because later cases depend on
    // its effects. The message shows the first error when there is one.
    ASSERT_EQ(errores.Count(), caso.cantidad)
        << caso.nombre << (errores.Count() > 0 ? ": " + errores.Item(0).Description : "");
    // Every error from one batch case must carry the same native number.
    for (int i = 0; i < errores.Count(); ++i) {
      EXPECT_EQ(errores.Item(i).NativeError, caso.nativo) << caso.nombre;
    }
  }
}

// Ordering by TC puts NC before NP. The credit note's 50 comes back negated as the integer -50,
// while the orders keep 121.5 as a double, because the CASE result is not typed as money. Moneda
// and USUARIO are NULL in the seed, and ANULADA converts to 0.
TEST_F(SentenciasDelSistemaTest, ElInformeDeComprobantesNiegaLasNotasDeCredito) {
  EXPECT_EQ(Leer(kS1 + " WHERE " + kSinPagos + kS2),
            (Filas{{Valor(FechaHora{2024, 3, 5, 10, 30, 0}), Valor("NC"), Valor("000100000001X"),
                    Valor("100001"), Valor("José Pérez"), Valor("   2"), Valor::Nulo(),
                    Valor(std::int64_t{-50}), Valor::Nulo(), Valor(std::int64_t{0})},
                   {Valor(FechaHora{2024, 3, 5, 10, 30, 0}), Valor("NP"), Valor("000100000001X"),
                    Valor("100001"), Valor("José Pérez"), Valor("   2"), Valor::Nulo(),
                    Valor(121.5), Valor::Nulo(), Valor(std::int64_t{0})},
                   {Valor(FechaHora{2024, 3, 5, 10, 30, 0}), Valor("NP"), Valor("000100000002X"),
                    Valor("100001"), Valor("José Pérez"), Valor("   2"), Valor::Nulo(),
                    Valor(121.5), Valor::Nulo(), Valor(std::int64_t{0})}}));
}

}  // namespace
}  // namespace tolvane

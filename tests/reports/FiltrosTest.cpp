/*
 * Tests the pure string builders behind the two reports' queries, with no database involved.
 * FiltroComprobantes turns FiltrosComprobantes plus regional settings into a WHERE clause, and
 * ConsultaComprobantes wraps such a clause in the sales select. FiltroDiferencias and
 * ConsultaDiferencias do the same for the differences report. Expected strings are compared byte
 * for byte, blanks included, so any change in spacing or clause order fails them.
 */
#include <gtest/gtest.h>

#include "reports/ConsultaComprobantes.h"
#include "reports/ConsultaDiferencias.h"

namespace tolvane {
namespace {

// The clause that keeps payment types out. It stands alone when no type is asked for, and also
// when the type asked for is PG, OPG or PGFP in any letter case.
constexpr const char* kSinPagos =
    "  V_MV_CPTE.tc<>'PG' AND V_MV_CPTE.tc<>'OPG' AND V_MV_CPTE.tc<>'PGFP'";

TEST(FiltroComprobantes, ArmaLasClausulasEnOrdenConSusBlancos) {
  static const struct {
    const char* caso;
    FiltrosComprobantes filtros;
    std::string filtro;
  } casos[] = {
      {"sin filtros", {}, std::string(" WHERE ") + kSinPagos},
      {"tipo FA", {.Tc_Origen = "FA"}, " WHERE   V_MV_CPTE.tc='FA'"},
      {"tipo PG", {.Tc_Origen = "PG"}, std::string(" WHERE ") + kSinPagos},
      {"tipo OPG", {.Tc_Origen = "OPG"}, std::string(" WHERE ") + kSinPagos},
      {"tipo PGFP", {.Tc_Origen = "PGFP"}, std::string(" WHERE ") + kSinPagos},
      // Payment types never appear, also when asked for in lower case.
      {"tipo pg", {.Tc_Origen = "pg"}, std::string(" WHERE ") + kSinPagos},
      {"tipo PGX no es de pago", {.Tc_Origen = "PGX"}, " WHERE   V_MV_CPTE.tc='PGX'"},
      {"solo desde",
       {.Fecha_Desde = "2024-03-01"},
       std::string(" WHERE  FECHA>='2024-03-01' AND ") + kSinPagos},
      {"solo hasta",
       {.Fecha_Hasta = "2024-03-31"},
       std::string(" WHERE   FECHA<='2024-03-31' AND ") + kSinPagos},
      {"cuentas",
       {.Cuenta_Desde = "1101", .Cuenta_Hasta = "1199", .Tc_Origen = "FA"},
       " WHERE   CUENTA>='1101' AND   CUENTA<='1199' AND   V_MV_CPTE.tc='FA'"},
      {"nombre con asterisco",
       {.NombreLike = "GARC*"},
       std::string(" WHERE   nombre like 'GARC%' AND ") + kSinPagos},
      {"nombre con porcentaje",
       {.NombreLike = "%CIA"},
       std::string(" WHERE   nombre like '%CIA' AND ") + kSinPagos},
      {"nombre exacto",
       {.NombreLike = "GARCIA"},
       std::string(" WHERE   nombre = 'GARCIA' AND ") + kSinPagos},
      {"sucursal con ceros",
       {.Tc_Origen = "FA", .Suc_Origen = "1"},
       " WHERE   V_MV_CPTE.tc='FA' AND   substring(V_MV_CPTE.IDCOMPROBANTE,1,4)='0001'"},
      {"numero con ceros",
       {.Tc_Origen = "FA", .Numero_Origen = "123"},
       " WHERE   V_MV_CPTE.tc='FA' AND  substring(V_MV_CPTE.IDCOMPROBANTE,5,8)='00000123'"},
      {"sucursal no numerica sin cambios",
       {.Tc_Origen = "FA", .Suc_Origen = "A1"},
       " WHERE   V_MV_CPTE.tc='FA' AND   substring(V_MV_CPTE.IDCOMPROBANTE,1,4)='A1'"},
      {"sucursal larga entera",
       {.Tc_Origen = "FA", .Suc_Origen = "12345"},
       " WHERE   V_MV_CPTE.tc='FA' AND   substring(V_MV_CPTE.IDCOMPROBANTE,1,4)='12345'"},
      {"letra",
       {.Tc_Origen = "FA", .Letra_Origen = "A"},
       " WHERE   V_MV_CPTE.tc='FA' AND   substring(V_MV_CPTE.IDCOMPROBANTE,13,1)='A'"},
      {"usuario con comodin",
       {.Tc_Origen = "FA", .Usuario = "ana*"},
       " WHERE   V_MV_CPTE.tc='FA' AND   USUARIO like 'ana%'"},
      {"usuario exacto",
       {.Tc_Origen = "FA", .Usuario = "ana"},
       " WHERE   V_MV_CPTE.tc='FA' AND   USUARIO = 'ana'"},
      {"vendedor en su ancho fijo",
       {.Tc_Origen = "FA", .Vendedor = " 7 "},
       " WHERE   V_MV_CPTE.tc='FA' AND   idvendedor = '   7'"},
      {"apostrofos duplicados",
       {.NombreLike = "O'Brien", .Tc_Origen = "F'A"},
       " WHERE   nombre = 'O''Brien' AND   V_MV_CPTE.tc='F''A'"},
      {"un valor no cambia la consulta",
       {.Fecha_Desde = "2024' OR '1'='1"},
       std::string(" WHERE  FECHA>='2024'' OR ''1''=''1' AND ") + kSinPagos},
      {"todos",
       {"d", "h", "c1", "c2", "N*", "FA", "2", "9", "B", "u", "3"},
       " WHERE  FECHA>='d' AND   FECHA<='h' AND   CUENTA>='c1' AND   CUENTA<='c2' AND   nombre "
       "like 'N%' AND   V_MV_CPTE.tc='FA' AND   substring(V_MV_CPTE.IDCOMPROBANTE,1,4)='0002' "
       "AND  substring(V_MV_CPTE.IDCOMPROBANTE,5,8)='00000009' AND   "
       "substring(V_MV_CPTE.IDCOMPROBANTE,13,1)='B' AND   USUARIO = 'u' AND   idvendedor = '   "
       "3'"},
  };
  // Sucursal and number are zero-padded to 4 and 8 only when numeric and not longer, so "A1" and
  // "12345" stay as given. The vendor is trimmed and blank-padded to width 4, so " 7 " becomes "
  // 7".
  for (const auto& caso : casos) {
    // Every case runs on default regional settings.
    EXPECT_EQ(FiltroComprobantes(ConfiguracionRegional{}, caso.filtros), caso.filtro) << caso.caso;
  }
}

// The filter goes between the FROM with(nolock) and GROUP BY. With detail, the select joins
// V_MV_CpteInsumos and qualifies tc and idcomprobante in grouping and order.
TEST(FiltroComprobantes, LaConsultaEncierraElFiltro) {
  const std::string filtro = " WHERE   V_MV_CPTE.tc='FA'";
  const std::string sinDetalle = ConsultaComprobantes(filtro, false);
  EXPECT_TRUE(sinDetalle.starts_with("Select fecha,TC,IDCOMPROBANTE,cuenta,nombre,idvendedor,"));
  EXPECT_NE(sinDetalle.find("from V_MV_CPTE  with(nolock)  WHERE   V_MV_CPTE.tc='FA'  GROUP BY "),
            std::string::npos);
  EXPECT_TRUE(sinDetalle.ends_with("order by FECHA,tc,idcomprobante,cuenta,nombre,USUARIO desc"));

  const std::string conDetalle = ConsultaComprobantes(filtro, true);
  EXPECT_NE(conDetalle.find("V_MV_Cpte.IDCOMPROBANTE = V_MV_CpteInsumos.IDCOMPROBANTE  WHERE   "
                            "V_MV_CPTE.tc='FA'  GROUP BY fecha,V_MV_CPTE.TC,"),
            std::string::npos);
  EXPECT_TRUE(conDetalle.ends_with(
      "order by FECHA,V_MV_CPTE.tc,V_MV_CPTE.idcomprobante,cuenta,nombre,USUARIO desc"));
}

// The fixed start that FiltroDiferencias always emits: NCPE entries, first sequence only, not yet
// reconciled.
constexpr const char* kBaseDiferencias =
    " where mv_asientos.tc='NCPE' AND mv_asientos.SECUENCIA=1 and (conciliado = 0)";

// The origin voucher fields are used as given, without the zero padding of the sales filter.
// Cuenta_Hasta alone adds nothing, and Cuenta_Desde alone gets 999999999999999 as its upper bound.
TEST(FiltroDiferencias, AgregaCadaCondicionConSuAnd) {
  const std::string base = kBaseDiferencias;
  static const struct {
    const char* caso;
    FiltrosDiferencias filtros;
    std::string agregado;  // what follows the fixed start
  } casos[] = {
      {"sin filtros", {}, ""},
      {"fechas",
       {.Fecha_Desde = "2024-03-01", .Fecha_Hasta = "2024-03-31"},
       " AND mv_asientos.FECHA>='2024-03-01' AND mv_asientos.FECHA<='2024-03-31'"},
      {"cuenta desde sin hasta",
       {.Cuenta_Desde = "1101"},
       " AND ((mv_asientos.cabCUENTA>='1101' AND mv_asientos.cabCUENTA<='999999999999999') OR "
       "(mv_asientos.CUENTA>='1101' AND mv_asientos.CUENTA<='999999999999999'))"},
      {"cuenta desde y hasta",
       {.Cuenta_Desde = "1101", .Cuenta_Hasta = "1199"},
       " AND ((mv_asientos.cabCUENTA>='1101' AND mv_asientos.cabCUENTA<='1199') OR "
       "(mv_asientos.CUENTA>='1101' AND mv_asientos.CUENTA<='1199'))"},
      {"solo cuenta hasta", {.Cuenta_Hasta = "1199"}, ""},
      {"nombre con asterisco",
       {.NombreLike = "PEREZ*"},
       " AND mv_asientos.cabnombre like 'PEREZ%'"},
      {"nombre exacto", {.NombreLike = "PEREZ"}, " AND mv_asientos.cabnombre = 'PEREZ'"},
      {"comprobante de origen",
       {.Tc_Origen = "FA", .Suc_Origen = "1", .Numero_Origen = "123", .Letra_Origen = "A"},
       " AND  mv_asientos.tc_origen='FA' AND  substring(mv_asientos.cpte_origen,1,4)='1' AND  "
       "substring(mv_asientos.cpte_origen,5,8)='123' AND  "
       "substring(mv_asientos.cpte_origen,13,1)='A'"},
      {"un estado", {.Estados = {"1"}}, " AND ( mv_asientos.estado=1)"},
      {"dos estados",
       {.Estados = {"0", "2"}},
       " AND ( mv_asientos.estado=0 OR  mv_asientos.estado=2)"},
      {"un estado que no es numero queda como texto",
       {.Estados = {"1) OR (1=1"}},
       " AND ( mv_asientos.estado='1) OR (1=1')"},
      {"apostrofos duplicados",
       {.NombreLike = "D'Angelo", .Estados = {"x'y"}},
       " AND mv_asientos.cabnombre = 'D''Angelo' AND ( mv_asientos.estado='x''y')"},
  };
  // Numeric states stay unquoted and joined by " OR " inside parentheses. A non-numeric state is
  // quoted with its apostrophes doubled, so "1) OR (1=1" stays a single compared value.
  for (const auto& caso : casos) {
    EXPECT_EQ(FiltroDiferencias(caso.filtros), base + caso.agregado) << caso.caso;
  }
}

// ISNULL shows a null state as 0 while the filter compares the stored column, which is why a null
// state never matches the Estados list.
TEST(FiltroDiferencias, LaConsultaOrdenaPorFechaDescendente) {
  EXPECT_EQ(ConsultaDiferencias(kBaseDiferencias),
            std::string("Select fecha,tc_origen,Cpte_Origen,cabcuenta,cabnombre, importe, "
                        "tc,sucursal,numero,letra, ISNULL(Estado,0)AS ESTADO from mv_Asientos ") +
                kBaseDiferencias + " order by FECHA desc");
}

}  // namespace
}  // namespace tolvane

/*
 * Builds the SQL text of the sales voucher report. FiltroComprobantes turns the given conditions
 * into a WHERE text, and ConsultaComprobantes wraps it in either the summary query or the per-line
 * detail query. Every value passes through LiteralSql. Numeric branch and serial values are
 * zero-padded first, so they compare with the fixed positions inside IDCOMPROBANTE.
 */
#include "reports/ConsultaComprobantes.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "base/Regional.h"
#include "base/Utilidades.h"
#include "reports/TextoSql.h"

namespace tolvane {
namespace {

// Summary query, cut where the filter goes. Credit notes ('NC') have their amount negated so that
// totals net out, and ANULADA is cast to an integer.
constexpr std::string_view kS1 =
    "Select fecha,TC,IDCOMPROBANTE,cuenta,nombre,idvendedor,moneda, importe = CASE TC when  'NC' "
    "THEN importe * -1 ELSE IMPORTE END , USUARIO, CONVERT(INT,V_MV_CPTE.ANULADA) AS ANULADA from "
    "V_MV_CPTE  with(nolock) ";
constexpr std::string_view kS2 =
    "  GROUP BY fecha,TC,IDCOMPROBANTE,cuenta,nombre, "
    "importe,moneda,USUARIO,V_MV_CPTE.IdVendedor,CONVERT(INT,V_MV_CPTE.ANULADA) order by "
    "FECHA,tc,idcomprobante,cuenta,nombre,USUARIO desc";
// Detail query: pieces kD1..kD5 go before the filter and kD6..kD8 after it. Quantity, cost, amount
// and total of credit-note lines are negated, as in the summary.
constexpr std::string_view kD1 =
    "Select fecha,V_MV_CPTE.TC,V_MV_CPTE.IDCOMPROBANTE,cuenta,nombre, idvendedor,moneda, importe = "
    "CASE V_MV_CPTE.TC when  'NC' THEN V_MV_CPTE.importe * -1 ELSE V_MV_CPTE.IMPORTE END  , "
    "USUARIO , CONVERT(INT,V_MV_CPTE.ANULADA) AS ANULADA, V_MV_CpteInsumos.IDARTICULO, "
    "V_MV_CpteInsumos.DESCRIPCION, V_MV_CpteInsumos.IDUNIDAD, CANTIDAD = CASE V_MV_Cpte.TC when  "
    "'NC' THEN V_MV_CpteInsumos.CANTIDAD * -1 ELSE V_MV_CpteInsumos.CANTIDAD END, ";
constexpr std::string_view kD2 =
    " COSTO = CASE V_MV_CPTE.TC when  'NC' THEN V_MV_CpteInsumos.COSTO * -1 ELSE "
    "V_MV_CpteInsumos.COSTO END, ";
constexpr std::string_view kD3 =
    " IMPORTE = CASE V_MV_CPTE.TC when  'NC' THEN V_MV_CpteInsumos.IMPORTE * -1 ELSE "
    "V_MV_CpteInsumos.IMPORTE END, TOTAL = CASE V_MV_CPTE.TC when  'NC' THEN "
    "V_MV_CpteInsumos.TOTAL * -1 ELSE V_MV_CpteInsumos.TOTAL END, V_MV_CpteInsumos.AlicIva   from "
    "V_MV_CPTE with(nolock) ";
// A left join keeps a voucher without lines as one row whose line columns are empty.
constexpr std::string_view kD4 =
    "LEFT OUTER JOIN V_MV_CpteInsumos ON V_MV_Cpte.TC = V_MV_CpteInsumos.TC AND ";
constexpr std::string_view kD5 = "V_MV_Cpte.IDCOMPROBANTE = V_MV_CpteInsumos.IDCOMPROBANTE ";
constexpr std::string_view kD6 =
    "  GROUP BY fecha,V_MV_CPTE.TC,V_MV_CPTE.IDCOMPROBANTE,cuenta,nombre, "
    "V_MV_CPTE.importe,USUARIO, V_MV_CPTE.IdVendedor,CONVERT(INT,V_MV_CPTE.ANULADA)";
constexpr std::string_view kD7 =
    ", V_MV_CpteInsumos.IDARTICULO,v_mv_cpte.Moneda, V_MV_CpteInsumos.DESCRIPCION, "
    "V_MV_CpteInsumos.IDUNIDAD, V_MV_CpteInsumos.CANTIDAD, ";
constexpr std::string_view kD8 =
    "V_MV_CpteInsumos.COSTO,V_MV_CpteInsumos.IMPORTE, V_MV_CpteInsumos.TOTAL, "
    "V_MV_CpteInsumos.AlicIva order by "
    "FECHA,V_MV_CPTE.tc,V_MV_CPTE.idcomprobante,cuenta,nombre,USUARIO desc";

// Excludes every payment voucher type; its parts are joined only by AND, so it fits in the AND
// chain as one clause.
constexpr std::string_view kSinPagos =
    "  V_MV_CPTE.tc<>'PG' AND V_MV_CPTE.tc<>'OPG' AND V_MV_CPTE.tc<>'PGFP'";

// Payment vouchers never appear in the sales list. The suite's databases
// compare texts without regard to case, so a request for "pg" must not
// list them either.
bool EsTipoDePago(std::string_view tc) {
  for (std::string_view pago : {"PG", "OPG", "PGFP"}) {
    if (IgualesSinMayusculas(tc, pago)) return true;
  }
  return false;
}

// The number written in `texto` (blanks around it allowed, the regional
// decimal separator), if the whole text is one.
bool LeerNumero(std::string_view texto, char separadorDecimal, double& numero) {
  // The regional separator becomes '.', and a '.' that is not the separator rejects the text. With
  // ',' as separator, "1.000" is not a number and stays text, while "2,5" reads as 2.5.
  std::string normal = Recortar(texto);
  for (char& c : normal) {
    if (c == separadorDecimal) {
      c = '.';
    } else if (c == '.') {
      return false;
    }
  }
  std::string_view resto = normal;
  // from_chars takes a leading '-' but not '+', so a plus sign is dropped here. The end-pointer
  // check rejects trailing text, and isfinite rejects "inf" and "nan".
  if (resto.starts_with('+')) resto.remove_prefix(1);
  const auto leido = std::from_chars(resto.data(), resto.data() + resto.size(), numero);
  return leido.ec == std::errc() && leido.ptr == resto.data() + resto.size() &&
         std::isfinite(numero);
}

// A numeric text as a whole number (halves away from zero) of at least
// `digitos` digits with leading zeros; any other text unchanged.
std::string ConCeros(std::string_view texto, int digitos, char separadorDecimal) {
  double numero = 0;
  if (!LeerNumero(texto, separadorDecimal, numero)) return std::string(texto);
  // With 4 digits, "12" gives "0012", "2,5" rounds to 3 and gives "0003", and "-7" pads its
  // magnitude and gives "-0007". The buffer holds any finite double written without decimals.
  const double entero = std::round(numero);
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%0*.0f", digitos, std::fabs(entero));
  return (entero < 0 ? "-" : "") + std::string(buffer);
}

class Filtro {
 public:
  void Agregar(const std::string& clausula) {
    // The first clause, however its text is spaced, opens with WHERE; each later one is joined
    // with AND.
    texto_ += Recortar(texto_).empty() ? " WHERE " : " AND ";
    texto_ += clausula;
  }
  const std::string& Texto() const { return texto_; }

 private:
  std::string texto_;
};

}  // namespace

std::string FiltroComprobantes(const ConfiguracionRegional& regional,
                               const FiltrosComprobantes& f) {
  Filtro filtro;
  if (!f.Fecha_Desde.empty()) filtro.Agregar(" FECHA>=" + LiteralSql(f.Fecha_Desde));
  if (!f.Fecha_Hasta.empty()) filtro.Agregar("  FECHA<=" + LiteralSql(f.Fecha_Hasta));
  if (!f.Cuenta_Desde.empty()) filtro.Agregar("  CUENTA>=" + LiteralSql(f.Cuenta_Desde));
  if (!f.Cuenta_Hasta.empty()) filtro.Agregar("  CUENTA<=" + LiteralSql(f.Cuenta_Hasta));
  if (EsPatron(f.NombreLike)) {
    filtro.Agregar("  nombre like " + LiteralSql(Patron(f.NombreLike)));
  } else if (!f.NombreLike.empty()) {
    filtro.Agregar("  nombre = " + LiteralSql(f.NombreLike));
  }
  // Both an empty type and a payment type fall back to excluding payments, so the type clause is
  // always present and the filter is never empty.
  if (f.Tc_Origen.empty() || EsTipoDePago(f.Tc_Origen)) {
    filtro.Agregar(std::string(kSinPagos));
  } else {
    filtro.Agregar("  V_MV_CPTE.tc=" + LiteralSql(f.Tc_Origen));
  }
  // Branch and serial are compared with characters 1–4 and 5–12 of IDCOMPROBANTE, and the letter
  // with character 13. For example, branch "3" becomes '0003'.
  if (!f.Suc_Origen.empty()) {
    filtro.Agregar("  substring(V_MV_CPTE.IDCOMPROBANTE,1,4)=" +
                   LiteralSql(ConCeros(f.Suc_Origen, 4, regional.separadorDecimal)));
  }
  if (!f.Numero_Origen.empty()) {
    filtro.Agregar(" substring(V_MV_CPTE.IDCOMPROBANTE,5,8)=" +
                   LiteralSql(ConCeros(f.Numero_Origen, 8, regional.separadorDecimal)));
  }
  if (!f.Letra_Origen.empty()) {
    filtro.Agregar("  substring(V_MV_CPTE.IDCOMPROBANTE,13,1)=" + LiteralSql(f.Letra_Origen));
  }
  if (EsPatron(f.Usuario)) {
    filtro.Agregar("  USUARIO like " + LiteralSql(Patron(f.Usuario)));
  } else if (!f.Usuario.empty()) {
    filtro.Agregar("  USUARIO = " + LiteralSql(f.Usuario));
  }
  if (!f.Vendedor.empty()) {
    // The code is trimmed and brought to width 4 by Rellenar before the equality.
    filtro.Agregar("  idvendedor = " + LiteralSql(Rellenar(Recortar(f.Vendedor), 4)));
  }
  return filtro.Texto();
}

std::string ConsultaComprobantes(const std::string& filtro, bool conDetalle) {
  // Both forms splice the filter in after FROM (and the join) and before GROUP BY.
  if (!conDetalle) return std::string(kS1) + filtro + std::string(kS2);
  std::string sql;
  for (std::string_view pieza : {kD1, kD2, kD3, kD4, kD5}) sql += pieza;
  sql += filtro;
  for (std::string_view pieza : {kD6, kD7, kD8}) sql += pieza;
  return sql;
}

}  // namespace tolvane

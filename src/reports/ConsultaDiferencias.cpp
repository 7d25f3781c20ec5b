/*
 * Builds the SQL text of the differences control report on mv_Asientos. FiltroDiferencias starts
 * from a fixed condition and appends one AND clause per value given, and ConsultaDiferencias wraps
 * the result. Values go in through LiteralSql, except entry states that read as numbers, which
 * stay unquoted.
 */
#include "reports/ConsultaDiferencias.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "base/Utilidades.h"
#include "data/ConstructoresSql.h"
#include "reports/TextoSql.h"

namespace tolvane {
namespace {

constexpr std::string_view kCuentaMaxima = "999999999999999";

// A sign is dropped before parsing, and the text must then start with a digit. So "-5" and "3.5"
// pass, while ".5", "+-5", "inf" and "1e3" do not.
bool EsNumero(std::string_view texto) {
  if (texto.starts_with('+') || texto.starts_with('-')) texto.remove_prefix(1);
  double numero = 0;
  const auto leido =
      std::from_chars(texto.data(), texto.data() + texto.size(), numero, std::chars_format::fixed);
  return !texto.empty() && leido.ec == std::errc() && leido.ptr == texto.data() + texto.size() &&
         std::isdigit(static_cast<unsigned char>(texto.front()));
}

// States stand unquoted in the condition, as the numbers they are. Anything
// else would become part of the SQL, so it goes in as a text literal and
// the database rejects or ignores it; a blank state is left as it is (the
// database reports the incomplete condition).
std::vector<std::string> EstadosSeguros(const std::vector<std::string>& estados) {
  std::vector<std::string> seguros;
  seguros.reserve(estados.size());
  for (const std::string& estado : estados) {
    const std::string recortado = Recortar(estado);
    // The untrimmed original is kept when it is numeric or blank; anything else becomes a quoted
    // literal.
    seguros.push_back(recortado.empty() || EsNumero(recortado) ? estado : LiteralSql(estado));
  }
  return seguros;
}

}  // namespace

std::string FiltroDiferencias(const FiltrosDiferencias& f) {
  // Only unreconciled first lines of NCPE entries are ever listed; every later clause only narrows
  // this.
  std::string filtro =
      " where mv_asientos.tc='NCPE' AND mv_asientos.SECUENCIA=1 and (conciliado = 0)";
  if (!f.Fecha_Desde.empty()) filtro += " AND mv_asientos.FECHA>=" + LiteralSql(f.Fecha_Desde);
  if (!f.Fecha_Hasta.empty()) filtro += " AND mv_asientos.FECHA<=" + LiteralSql(f.Fecha_Hasta);
  // An account range matches when either the header account or the line account falls inside it.
  // Cuenta_Hasta given without Cuenta_Desde applies nothing.
  if (!f.Cuenta_Desde.empty()) {
    const std::string desde = LiteralSql(f.Cuenta_Desde);
    const std::string hasta =
        LiteralSql(f.Cuenta_Hasta.empty() ? kCuentaMaxima : std::string_view(f.Cuenta_Hasta));
    filtro += " AND ((mv_asientos.cabCUENTA>=" + desde + " AND mv_asientos.cabCUENTA<=" + hasta +
              ") OR (mv_asientos.CUENTA>=" + desde + " AND mv_asientos.CUENTA<=" + hasta + "))";
  }
  if (EsPatron(f.NombreLike)) {
    filtro += " AND mv_asientos.cabnombre like " + LiteralSql(Patron(f.NombreLike));
  } else if (!f.NombreLike.empty()) {
    filtro += " AND mv_asientos.cabnombre = " + LiteralSql(f.NombreLike);
  }
  if (!f.Tc_Origen.empty()) filtro += " AND  mv_asientos.tc_origen=" + LiteralSql(f.Tc_Origen);
  if (!f.Suc_Origen.empty()) {
    filtro += " AND  substring(mv_asientos.cpte_origen,1,4)=" + LiteralSql(f.Suc_Origen);
  }
  if (!f.Numero_Origen.empty()) {
    filtro += " AND  substring(mv_asientos.cpte_origen,5,8)=" + LiteralSql(f.Numero_Origen);
  }
  if (!f.Letra_Origen.empty()) {
    filtro += " AND  substring(mv_asientos.cpte_origen,13,1)=" + LiteralSql(f.Letra_Origen);
  }
  // The parentheses keep the ' OR ' joiner given to CondicionLista from mixing with the AND chain.
  if (!f.Estados.empty()) {
    filtro += " AND (" +
              CondicionLista(" mv_asientos.estado", "=", EstadosSeguros(f.Estados), " OR ", "",
                             false, false) +
              ")";
  }
  return filtro;
}

std::string ConsultaDiferencias(const std::string& filtro) {
  // A null state is reported as 0; the newest dates come first.
  return "Select fecha,tc_origen,Cpte_Origen,cabcuenta,cabnombre, importe, "
         "tc,sucursal,numero,letra, ISNULL(Estado,0)AS ESTADO from mv_Asientos " +
         filtro + " order by FECHA desc";
}

}  // namespace tolvane

#pragma once

#include <string>

#include "base/Regional.h"

namespace tolvane {

// The conditions of the sales voucher report. An empty text applies no
// condition. Values are written into the SQL as literals (apostrophes
// doubled), so no value can change what the query does.
struct FiltrosComprobantes {
  std::string Fecha_Desde{};
  std::string Fecha_Hasta{};
  std::string Cuenta_Desde{};
  std::string Cuenta_Hasta{};
  std::string NombreLike{};     // with "*" or "%": a pattern; otherwise the exact name
  std::string Tc_Origen{};      // "PG", "OPG" and "PGFP" are never listed
  std::string Suc_Origen{};     // branch, written with at least four digits when numeric
  std::string Numero_Origen{};  // serial, written with at least eight digits when numeric
  std::string Letra_Origen{};
  std::string Usuario{};   // with "*" or "%": a pattern; otherwise the exact user
  std::string Vendedor{};  // salesman code, in its stored fixed-width form
};

// The filter text: " WHERE " before the first clause and " AND " before
// every other. The type clause always applies, so it is never empty. A
// number is read with `regional`'s decimal separator.
std::string FiltroComprobantes(const ConfiguracionRegional& regional,
                               const FiltrosComprobantes& filtros);

// The report's query for `filtro`; with `conDetalle` each voucher's lines
// are joined (one row per line, one row with empty line columns for a
// voucher without lines).
std::string ConsultaComprobantes(const std::string& filtro, bool conDetalle);

}  // namespace tolvane

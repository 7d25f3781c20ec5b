#pragma once

#include <string>
#include <vector>

namespace tolvane {

// The conditions of the differences control report. An empty text applies
// no condition. Values are written into the SQL as literals (apostrophes
// doubled), so no value can change what the query does.
struct FiltrosDiferencias {
  std::string Fecha_Desde{};
  std::string Fecha_Hasta{};
  std::string Cuenta_Desde{};  // the range applies only when this is given
  std::string Cuenta_Hasta{};  // empty: up to "999999999999999"
  std::string NombreLike{};    // with "*" or "%": a pattern; otherwise the exact name
  std::string Tc_Origen{};
  std::string Suc_Origen{};     // compared as given, without leading zeros
  std::string Numero_Origen{};  // compared as given
  std::string Letra_Origen{};
  // Entry states to show (numbers); empty shows all.
  std::vector<std::string> Estados{};
};

// The filter text: unreconciled first lines of "NCPE" entries, then one
// " AND ..." clause per condition given.
std::string FiltroDiferencias(const FiltrosDiferencias& filtros);

// The report's query for `filtro`, newest entries first.
std::string ConsultaDiferencias(const std::string& filtro);

}  // namespace tolvane

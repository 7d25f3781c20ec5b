#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// The target type of a CONVERT or CAST as SQL Server writes it.
struct TipoSqlServer {
  std::string nombre;           // as written: "INT", "varchar", "DECIMAL" ...
  std::optional<int> longitud;  // VARCHAR(10), DECIMAL(10,2): 10
  std::optional<int> escala;    // DECIMAL(10,2): 2
  bool longitudMaxima = false;  // VARCHAR(MAX)
};

// `expresion` (already in SQLite's dialect) converted to `tipo` the way SQL
// Server's CONVERT(tipo, expresion[, estilo]) and CAST(expresion AS tipo) do:
// whole numbers truncate, decimals round to their scale, texts are cut to
// their length (30 when none is given), dates stay ISO 8601 texts. `estilo`
// is one of CONVERT's date styles (103 dd/mm/yyyy, 112 yyyymmdd, 120 ...) and
// only matters when converting to text.
std::string ConvertirTipo(std::string_view expresion, const TipoSqlServer& tipo,
                          std::optional<int> estilo);

}  // namespace tolvane

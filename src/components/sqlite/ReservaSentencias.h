#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "components/sqlite/BaseSqlite.h"
#include "components/sqlite/ValoresSqlite.h"

namespace tolvane {

// The columns of a query's rows, as read from its statement. SQLite prepares
// a statement again by itself when the schema changes: `preparaciones` tells
// which of its preparations they were read from.
struct ColumnasConsulta {
  std::vector<std::string> nombres;
  std::vector<TipoDeclarado> tipos;
  int preparaciones = 0;
};

// A prepared query with the statement its batch held (for error messages),
// and its columns once a cursor has read them.
struct ConsultaPreparada {
  Sentencia sentencia;
  std::string original;
  std::shared_ptr<const ColumnasConsulta> columnas = {};
};

// Prepared queries that are not running, by the text they were asked with,
// so that a query asked again with other parameters (the lines of one order
// after another's) is neither translated nor prepared again. Holds a
// bounded number of them.
class ReservaSentencias {
 public:
  static constexpr std::size_t kMaximo = 32;

  // The query kept for `sql`, reset and without parameters; nullopt when
  // there is none.
  std::optional<ConsultaPreparada> Tomar(const std::string& sql);
  // Keeps `consulta` for the next query of `sql`, reset so that it holds no
  // snapshot of the database meanwhile; finalizes it when one is kept already.
  // When the reserve is full, another query makes room.
  void Devolver(const std::string& sql, ConsultaPreparada consulta);

 private:
  std::unordered_map<std::string, ConsultaPreparada> libres_;
};

}  // namespace tolvane

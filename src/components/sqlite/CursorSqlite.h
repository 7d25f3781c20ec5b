#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/conexion/Motor.h"
#include "components/sqlite/BaseSqlite.h"
#include "components/sqlite/ValoresSqlite.h"

namespace tolvane {

// A forward-only result over a prepared statement. The first row is read at
// once, so that a query that fails while running fails when it is opened.
// The cursor keeps the database open for as long as it lives.
class CursorSqlite final : public Cursor {
 public:
  CursorSqlite(std::shared_ptr<sqlite3> base, Sentencia sentencia, std::string contexto);

  const std::vector<std::string>& Columnas() const override { return columnas_; }
  bool Siguiente(std::vector<Valor>& fila) override;

 private:
  void Avanzar();

  std::shared_ptr<sqlite3> base_;
  Sentencia sentencia_;
  std::string contexto_;
  std::vector<std::string> columnas_;
  std::vector<TipoDeclarado> tipos_;
  bool hayFila_ = false;    // the statement stands on a row
  bool entregada_ = false;  // and that row was handed out
};

}  // namespace tolvane

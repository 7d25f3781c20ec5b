#include "components/sqlite/CursorSqlite.h"

#include <sqlite3.h>

namespace tolvane {

CursorSqlite::CursorSqlite(std::shared_ptr<sqlite3> base, Sentencia sentencia, std::string contexto)
    : base_(std::move(base)), sentencia_(std::move(sentencia)), contexto_(std::move(contexto)) {
  const int columnas = sqlite3_column_count(sentencia_.get());
  for (int i = 0; i < columnas; ++i) {
    columnas_.emplace_back(sqlite3_column_name(sentencia_.get(), i));
    tipos_.push_back(ClasificarTipo(sqlite3_column_decltype(sentencia_.get(), i)));
  }
  Avanzar();
}

void CursorSqlite::Avanzar() {
  hayFila_ = false;
  if (!sentencia_) return;
  const int paso = sqlite3_step(sentencia_.get());
  hayFila_ = paso == SQLITE_ROW;
  if (hayFila_) return;
  if (paso != SQLITE_DONE) FallarConUltimoError(base_.get(), contexto_);
  // Finished: let go of the statement at once, so that it holds no snapshot
  // while the caller goes on writing.
  sentencia_.reset();
}

bool CursorSqlite::Siguiente(std::vector<Valor>& fila) {
  if (entregada_) Avanzar();
  if (!hayFila_) return false;
  fila.clear();
  for (std::size_t i = 0; i < tipos_.size(); ++i) {
    fila.push_back(LeerColumna(sentencia_.get(), static_cast<int>(i), tipos_[i]));
  }
  entregada_ = true;
  return true;
}

}  // namespace tolvane

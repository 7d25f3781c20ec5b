#include "components/sqlite/CursorSqlite.h"

#include <sqlite3.h>

#include "components/sqlite/ErroresSqlite.h"

namespace tolvane {

CursorSqlite::CursorSqlite(std::shared_ptr<sqlite3> base, Sentencia sentencia, std::string original,
                           std::string clave, std::weak_ptr<ReservaSentencias> reserva)
    : base_(std::move(base)),
      sentencia_(std::move(sentencia)),
      original_(std::move(original)),
      clave_(std::move(clave)),
      reserva_(std::move(reserva)) {
  Paso();
  // After the first step: a statement kept from an earlier query is prepared
  // again there when the schema has changed meanwhile.
  const int columnas = sqlite3_column_count(sentencia_.get());
  for (int i = 0; i < columnas; ++i) {
    columnas_.emplace_back(sqlite3_column_name(sentencia_.get(), i));
    tipos_.push_back(ClasificarTipo(sqlite3_column_decltype(sentencia_.get(), i)));
  }
  if (!hayFila_) Soltar();
}

CursorSqlite::~CursorSqlite() {
  if (sentencia_) Soltar();
}

void CursorSqlite::Paso() {
  const int paso = sqlite3_step(sentencia_.get());
  hayFila_ = paso == SQLITE_ROW;
  if (!hayFila_ && paso != SQLITE_DONE) {
    FallarConUltimoError(base_.get(), ContextoDeSentencia(original_, 0));
  }
}

void CursorSqlite::Avanzar() {
  hayFila_ = false;
  if (!sentencia_) return;
  Paso();
  // Finished: let go of the statement at once, so that it holds no snapshot
  // while the caller goes on writing.
  if (!hayFila_) Soltar();
}

// Gives the statement back to the reserve, reset, or finalizes it.
void CursorSqlite::Soltar() {
  if (const std::shared_ptr<ReservaSentencias> reserva = reserva_.lock()) {
    reserva->Devolver(clave_, {std::move(sentencia_), std::move(original_)});
  }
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

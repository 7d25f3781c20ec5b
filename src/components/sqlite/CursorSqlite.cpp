#include "components/sqlite/CursorSqlite.h"

#include <sqlite3.h>

#include "components/dialecto/ErroresSqlite.h"

namespace tolvane {

namespace {

std::shared_ptr<const ColumnasConsulta> LeerColumnas(sqlite3_stmt* sentencia, int preparaciones) {
  auto columnas = std::make_shared<ColumnasConsulta>();
  columnas->preparaciones = preparaciones;
  const int cantidad = sqlite3_column_count(sentencia);
  for (int i = 0; i < cantidad; ++i) {
    columnas->nombres.emplace_back(sqlite3_column_name(sentencia, i));
    columnas->tipos.push_back(ClasificarTipo(sqlite3_column_decltype(sentencia, i)));
  }
  return columnas;
}

}  // namespace

CursorSqlite::CursorSqlite(std::shared_ptr<sqlite3> base, ConsultaPreparada consulta,
                           std::string clave, std::weak_ptr<ReservaSentencias> reserva)
    : base_(std::move(base)),
      sentencia_(std::move(consulta.sentencia)),
      original_(std::move(consulta.original)),
      clave_(std::move(clave)),
      reserva_(std::move(reserva)),
      columnas_(std::move(consulta.columnas)) {
  Paso();
  // After the first step: a statement kept from an earlier query is prepared
  // again there when the schema has changed meanwhile, and its columns with it.
  const int preparaciones = sqlite3_stmt_status(sentencia_.get(), SQLITE_STMTSTATUS_REPREPARE, 0);
  if (!columnas_ || columnas_->preparaciones != preparaciones) {
    columnas_ = LeerColumnas(sentencia_.get(), preparaciones);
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
    reserva->Devolver(clave_, {std::move(sentencia_), std::move(original_), columnas_});
  }
  sentencia_.reset();
}

bool CursorSqlite::Siguiente(std::vector<Valor>& fila) {
  if (entregada_) Avanzar();
  if (!hayFila_) return false;
  fila.clear();
  const std::vector<TipoDeclarado>& tipos = columnas_->tipos;
  for (std::size_t i = 0; i < tipos.size(); ++i) {
    fila.push_back(LeerColumna(sentencia_.get(), static_cast<int>(i), tipos[i]));
  }
  entregada_ = true;
  return true;
}

}  // namespace tolvane

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/conexion/Motor.h"
#include "components/sqlite/BaseSqlite.h"
#include "components/sqlite/ReservaSentencias.h"
#include "components/sqlite/ValoresSqlite.h"

namespace tolvane {

// A forward-only result over a prepared statement. The first row is read at
// once, so that a query that fails while running fails when it is opened.
// The cursor keeps the database open for as long as it lives. Once finished
// (or dropped) it gives its statement back to `reserva` under `clave`, while
// the reserve lives. The query's `original` is the statement as its batch
// holds it, for error messages.
class CursorSqlite final : public Cursor {
 public:
  CursorSqlite(std::shared_ptr<sqlite3> base, ConsultaPreparada consulta, std::string clave = {},
               std::weak_ptr<ReservaSentencias> reserva = {});
  ~CursorSqlite() override;
  CursorSqlite(const CursorSqlite&) = delete;
  CursorSqlite& operator=(const CursorSqlite&) = delete;

  const std::vector<std::string>& Columnas() const override { return columnas_->nombres; }
  bool Siguiente(std::vector<Valor>& fila) override;

 private:
  void Paso();
  void Avanzar();
  void Soltar();

  std::shared_ptr<sqlite3> base_;
  Sentencia sentencia_;
  std::string original_;
  std::string clave_;
  std::weak_ptr<ReservaSentencias> reserva_;
  std::shared_ptr<const ColumnasConsulta> columnas_;
  bool hayFila_ = false;    // the statement stands on a row
  bool entregada_ = false;  // and that row was handed out
};

}  // namespace tolvane

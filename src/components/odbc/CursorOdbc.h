#pragma once

#include <deque>
#include <string>
#include <vector>

#include "components/conexion/Motor.h"

namespace tolvane {

// A result read whole when the query opened. SQL Server's drivers give a
// connection one pending result at a time, so a cursor that kept reading from
// the server would block every other statement until its end (ADO opens a
// hidden second connection for that); holding the rows frees the connection
// at once, and the rows are those of the moment the query ran.
class CursorOdbc final : public Cursor {
 public:
  CursorOdbc(std::vector<std::string> columnas, std::deque<std::vector<Valor>> filas)
      : columnas_(std::move(columnas)), filas_(std::move(filas)) {}

  const std::vector<std::string>& Columnas() const override { return columnas_; }
  bool Siguiente(std::vector<Valor>& fila) override;

 private:
  std::vector<std::string> columnas_;
  std::deque<std::vector<Valor>> filas_;
};

}  // namespace tolvane

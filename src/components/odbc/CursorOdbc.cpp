/*
 * Hands out the buffered rows in query order, moving each row out once.
 */
#include "components/odbc/CursorOdbc.h"

namespace tolvane {

bool CursorOdbc::Siguiente(std::vector<Valor>& fila) {
  if (filas_.empty()) return false;
  fila = std::move(filas_.front());
  filas_.pop_front();
  return true;
}

}  // namespace tolvane

/*
 * Walks every result of a batch that SQL Server received in one call, collecting translated
 * diagnostics and adding up the rows changed. It stops when the results run out, when the
 * connection is cut, or when the same failure repeats more times than the batch has statements.
 */
#include "components/odbc/RecorridoLote.h"

#include <vector>

namespace tolvane {
namespace {

bool MismosRegistros(const std::vector<RegistroOdbc>& a, const std::vector<RegistroOdbc>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Records match only when all three fields match, position by position.
    if (a[i].estado != b[i].estado || a[i].nativo != b[i].nativo || a[i].mensaje != b[i].mensaje) {
      return false;
    }
  }
  return true;
}

// The rows a result changed; a result set changes none.
long FilasCambiadas(const Manejador& sentencia) {
  SQLSMALLINT columnas = 0;
  // A result with columns is skipped, so a SELECT's count is never added as changed rows.
  if (!Exito(SQLNumResultCols(sentencia.get(), &columnas)) || columnas > 0) return 0;
  SQLLEN filas = 0;
  if (!Exito(SQLRowCount(sentencia.get(), &filas)) || filas < 0) return 0;
  return static_cast<long>(filas);
}

}  // namespace

void RecorrerLote(const Manejador& sentencia, SQLRETURN primera, std::size_t sentencias,
                  const TraductorErrores& traductor, Errores& errores, long& afectados) {
  afectados = 0;
  std::vector<RegistroOdbc> fallaAnterior;
  std::size_t repetidas = 0;
  SQLRETURN rc = primera;
  for (bool primeraRespuesta = true;; primeraRespuesta = false) {
    // The records are read before SQLMoreResults, because the next call on the handle clears them.
    const std::vector<RegistroOdbc> registros = sentencia.Diagnosticos();
    for (ErrorAdo& error : traductor.Errores(rc == SQL_ERROR, registros, {})) {
      errores.Agregar(std::move(error));
    }
    if (Exito(rc)) afectados += FilasCambiadas(sentencia);
    // A first SQL_NO_DATA is a statement that changed nothing, not the end of the results.
    if (rc == SQL_NO_DATA && !primeraRespuesta) return;
    if (rc == SQL_INVALID_HANDLE || rc == SQL_NEED_DATA || rc == SQL_STILL_EXECUTING) return;
    if (rc == SQL_ERROR) {
      if (CortaLaConexion(registros)) return;
      repetidas = MismosRegistros(registros, fallaAnterior) ? repetidas + 1 : 0;
      // With 3 statements, the same failure four times in a row ends the walk.
      if (repetidas > sentencias) return;
      fallaAnterior = registros;
    } else {
      fallaAnterior.clear();
      repetidas = 0;
    }
    rc = SQLMoreResults(sentencia.get());
  }
}

}  // namespace tolvane

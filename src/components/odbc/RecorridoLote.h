#pragma once

#include <cstddef>

#include "components/conexion/Errores.h"
#include "components/odbc/ErroresOdbc.h"
#include "components/odbc/Manejadores.h"

namespace tolvane {

// Walks every result of a batch that a server ran in one call, from the
// answer `primera` of SQLExecDirect to the SQLMoreResults that answers
// SQL_NO_DATA, and adds every error of every result to `errores`, in order,
// with `afectados` the rows that the statements changed. The diagnostic
// records of each call are copied before the next call on the statement
// clears them.
//
// The walk goes on after a failing result, as the server goes on with the
// batch:
//   - Microsoft's driver answers SQL_ERROR for a statement that failed in the
//     middle of a batch that goes on, and the next SQLMoreResults brings the
//     next statement's result;
//   - FreeTDS may report a statement's error one result late, after the
//     next statement's count or after the last result, or answer
//     SQL_NO_DATA right after the error and lose what the batch did next;
// so every answer's records count, wherever they come, and the walk never
// stops at an error.
//
// It stops early only where nothing more can come: a lost connection, a
// time-out or cancel, a driver out of step, or a driver that keeps
// answering the same failure more often than the batch has statements
// (`sentencias`), which a driver fault would otherwise repeat forever.
void RecorrerLote(const Manejador& sentencia, SQLRETURN primera, std::size_t sentencias,
                  const TraductorErrores& traductor, Errores& errores, long& afectados);

}  // namespace tolvane

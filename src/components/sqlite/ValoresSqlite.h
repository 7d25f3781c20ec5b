#pragma once

#include <span>
#include <string>

#include "base/Valor.h"
#include "components/dialecto/TipoDeclarado.h"

struct sqlite3_stmt;

namespace tolvane {

// The value of column `columna` of the current row.
Valor LeerColumna(sqlite3_stmt* sentencia, int columna, TipoDeclarado tipo);

// How texts are bound: copied, or lent (SQLite reads them where they are,
// so they must outlive every step and the caller clears the bindings
// before they go).
enum class Vinculo { kCopia, kPrestamo };

// Binds `parametros` to the "?" markers in order: a date as ISO 8601 text
// "yyyy-mm-dd hh:mm:ss", currency as a real, a Boolean as 1 or 0, Null and
// empty as Null. Raises ErrorEjecucion when the count does not match.
void VincularParametros(sqlite3_stmt* sentencia, std::span<const Valor> parametros,
                        Vinculo vinculo = Vinculo::kCopia);

// The value that VincularParametros binds, written as a SQLite literal.
std::string LiteralSqlite(const Valor& valor);

}  // namespace tolvane

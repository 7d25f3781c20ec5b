#pragma once

#include <span>
#include <string_view>

#include "base/Valor.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tolvane {

class TrazaSql;

// What goes to SQLite, for the statement trace `traza` (TrazaSql.h; none:
// nothing is traced): a text run as it stands, or a prepared statement with
// the values bound to its "?" markers written in their place.
void TrazarEnSqlite(TrazaSql* traza, sqlite3* base, std::string_view sql);
void TrazarEnSqlite(TrazaSql* traza, sqlite3_stmt* sentencia, std::span<const Valor> parametros);

}  // namespace tolvane

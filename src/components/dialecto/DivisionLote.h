#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "components/dialecto/TokensSql.h"

namespace tolvane {

// The tokens [primero, fin) of one statement of a batch, from its first to
// its last significant token (no ";" and no surrounding blanks). A comment
// left open at the end of the batch belongs to the last statement.
struct RangoSentencia {
  std::size_t primero;
  std::size_t fin;
};

// Splits a batch into statements the way SQL Server reads one: statements
// follow each other with nothing but blanks or line ends between them, so a
// new one starts at a statement keyword outside parentheses (INSERT, UPDATE,
// DELETE, SELECT, BEGIN, COMMIT, ROLLBACK, EXEC, CREATE, DROP, ALTER, ...)
// unless that keyword continues the current statement (INSERT ... SELECT,
// UNION SELECT, ON DELETE, INSTEAD OF INSERT, a trigger body), or after ";".
std::vector<RangoSentencia> DividirTokens(std::string_view sql, const std::vector<Token>& tokens);

// The statements of `lote` as texts, for a source that runs one statement per
// call. A literal or comment that is not closed makes the rest of the batch
// part of one statement, which the source then refuses.
std::vector<std::string_view> DividirLote(std::string_view lote);

}  // namespace tolvane

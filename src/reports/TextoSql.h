#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// `valor` as an SQL text literal between apostrophes, apostrophes inside
// doubled: the reports put their filter values into SQL text this way.
std::string LiteralSql(std::string_view valor);

// Whether a name filter is a pattern ("*" or "%" in it), and the pattern
// with every "*" as "%".
bool EsPatron(std::string_view filtro);
std::string Patron(std::string_view filtro);

}  // namespace tolvane

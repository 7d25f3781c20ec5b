#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The statements of a transfer file, in file order, from its bytes as they
// are on disk (Windows-1252), as UTF-8 text.
//
// The file is read as delimited fields: a field that begins with a double
// quote runs to the next double quote, which may hold commas and
// apostrophes; an unquoted field ends at the next comma or at the line end,
// without the blanks around it. Empty fields (the empty first line) are left
// out. Lines end with CR LF, LF or CR.
//
// Raises ErrorEjecucion when the bytes are not a text of that form: a quote
// that is never closed, text after a closing quote, or a NUL or other
// control byte (a binary or damaged file).
std::vector<std::string> LeerSentencias(std::string_view contenido);

}  // namespace tolvane

#pragma once

#include <functional>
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

// The import batch of a transfer file, made in the place of the file's own
// bytes (`contenido`, as on disk), so that a large file is never held twice:
// CR LF and the statement (UTF-8) for every statement, in file order, that
// `tomar` accepts. `tomar` sees each statement once, in order. The file is
// checked whole first and raises as LeerSentencias does, before `tomar` is
// called and before `contenido` changes.
void ConvertirEnLote(std::string& contenido,
                     const std::function<bool(std::string_view sentencia)>& tomar);

}  // namespace tolvane

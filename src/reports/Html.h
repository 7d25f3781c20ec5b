#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// Values from the database and texts from callers are written into the
// report pages through these, so that a name holding "<script>" or "&"
// shows as written and runs nothing.

// `texto` as HTML text: & < > " and ' as character references.
std::string TextoHtml(std::string_view texto);

// `texto` as part of an unquoted attribute value (the report links carry
// their keys in unquoted HREF targets): besides what TextoHtml escapes,
// blanks, "=" and "`" become character references too, so that the browser
// hands the whole value, blanks included, to whatever hosts the page
// instead of ending the target at the first blank.
std::string ValorDeEnlace(std::string_view texto);

}  // namespace tolvane

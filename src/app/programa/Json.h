#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tolvane {

// The JSON of the run journal and of `estado --json`: nlohmann's, names kept
// in the order they were written. Only the programs' own sources include
// this header (the installed package leaves it out).
using Json = nlohmann::ordered_json;

// `valor` on one line, without its line end. Text that is not valid UTF-8 (a
// byte of another code page, an encoded surrogate, an overlong form) becomes
// U+FFFD, so that every reader can take the line.
std::string TextoJson(const Json& valor);

// `texto` as the JSON of TextoJson keeps it: what is not valid UTF-8 made
// U+FFFD.
std::string ComoEnJson(std::string_view texto);

// The value of one line of JSON; discarded (is_discarded()) when the line is
// not whole JSON: the cut line of a run that died or met a full disk, or
// anything else.
Json LeerJson(std::string_view linea);

}  // namespace tolvane

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tolvane {

// The flat JSON objects of the run journal and of `estado --json`: names to
// texts, whole numbers, true/false or null. No nesting: a value that is an
// object or an array is not read.
using ValorJson = std::variant<std::nullptr_t, bool, long long, std::string>;
// In the order written.
using ObjetoJson = std::vector<std::pair<std::string, ValorJson>>;

// `texto` as a JSON string, quotes included. Invalid UTF-8 bytes become
// U+FFFD, so that a reader never stumbles on the line.
std::string CadenaJson(std::string_view texto);

// One object on one line, without its line end.
std::string LineaJson(const ObjetoJson& objeto);

// The object of one line; nullopt when the line is not a whole flat object
// (an unfinished last line of a run that died, or anything else).
std::optional<ObjetoJson> LeerLineaJson(std::string_view linea);

// A value read back; nullopt or empty when missing or of another kind.
std::optional<long long> Entero(const ObjetoJson& objeto, std::string_view nombre);
std::string Texto(const ObjetoJson& objeto, std::string_view nombre);

}  // namespace tolvane

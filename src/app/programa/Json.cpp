/*
 * Wraps nlohmann's JSON: one-line output replacing invalid UTF-8 with U+FFFD, round-trip
 * normalization of text, and parsing that does not throw.
 */
#include "app/programa/Json.h"

namespace tolvane {

std::string TextoJson(const Json& valor) {
  return valor.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ComoEnJson(std::string_view texto) {
  return LeerJson(TextoJson(std::string(texto))).get<std::string>();
}

Json LeerJson(std::string_view linea) {
  return Json::parse(linea, nullptr, false);
}

}  // namespace tolvane

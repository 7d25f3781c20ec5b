/*
 * Turns a report's filter text into SQL pieces: a quoted literal, and a LIKE pattern where each
 * "*" becomes "%" and any "%" stays as it is.
 */
#include "reports/TextoSql.h"

#include "components/conexion/Enlace.h"

namespace tolvane {

std::string LiteralSql(std::string_view valor) {
  return Enlace::FormatearValor(valor, "'");
}

bool EsPatron(std::string_view filtro) {
  return filtro.find_first_of("*%") != std::string_view::npos;
}

std::string Patron(std::string_view filtro) {
  std::string patron(filtro);
  for (char& c : patron) {
    if (c == '*') c = '%';
  }
  return patron;
}

}  // namespace tolvane

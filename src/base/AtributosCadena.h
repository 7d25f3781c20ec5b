#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// One KEY=value pair of a connection string.
struct AtributoCadena {
  std::string clave;
  std::string valor;
};

// The pairs of an ODBC or OLE DB connection string, in order. Pairs are
// separated by ";"; a value may be enclosed in {braces} (ODBC, "}}" for a
// closing brace) or in double or single quotes (OLE DB, the quote doubled
// inside), so that it can hold ";" and "=". Keys are trimmed; a pair without
// "=" is kept with an empty value.
std::vector<AtributoCadena> LeerAtributos(std::string_view cadena);

// The value of `clave` (any letter case), or nullptr.
const std::string* BuscarAtributo(const std::vector<AtributoCadena>& atributos,
                                  std::string_view clave);

// The value enclosed in `texto` from `i` (on the opening character) to the
// closing character `cierra`, which doubled stands for itself; `i` moves past
// the closing character, or to the end of `texto` when there is none.
std::string LeerEncerrado(std::string_view texto, std::size_t& i, char cierra);

// KEY=value;... with every value that needs it in braces, and the driver's
// name always.
std::string EscribirAtributos(const std::vector<AtributoCadena>& atributos);

}  // namespace tolvane

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// What a statement does to a table, for the statements a received transfer
// file may hold.
enum class Verbo { kInsert, kUpdate, kDelete };

// "INSERT", "UPDATE" or "DELETE".
std::string_view NombreVerbo(Verbo verbo);

// The verbs and tables a received transfer file may use: by default an INSERT
// into each of the two order views, "INSERT:V_MV_CPTE,INSERT:V_MV_CPTEINSUMOS".
// Table names compare without regard to case.
class SentenciasPermitidas {
 public:
  struct Permiso {
    Verbo verbo;
    std::string tabla;
  };

  SentenciasPermitidas();
  // Reads a comma-separated list of VERB:table items (blanks around items
  // and around the colon are ignored). Raises ErrorEjecucion naming the item
  // that is not one: an empty list, an unknown verb, a table name that is not
  // a plain name (letters, digits, "_").
  static SentenciasPermitidas Leer(std::string_view lista);

  bool Permite(Verbo verbo, std::string_view tabla) const;
  // Whether any verb is allowed on `tabla`: its rows may then be read.
  bool Nombra(std::string_view tabla) const;
  const std::vector<Permiso>& Permisos() const noexcept { return permisos_; }

 private:
  std::vector<Permiso> permisos_;
};

}  // namespace tolvane

#pragma once

#include <string>
#include <unordered_map>

#include "components/sqlite/EsquemaEstacion.h"

struct sqlite3;

namespace tolvane {

// The triggers of a database's schema as they stand when read. Raises
// ErrorDeBase when the schema cannot be read.
class DisparadoresSqlite {
 public:
  struct Disparador {
    std::string tabla;  // upper case
    std::string sql;    // as sqlite_master keeps it
  };

  explicit DisparadoresSqlite(sqlite3* base);

  // The trigger named `nombre` (upper case); nullptr when there is none.
  const Disparador* Buscar(const std::string& nombre) const;
  // Whether `directa` does what the trigger it stands for does: the trigger
  // reads as `directa` expects, and no trigger fires on the table it writes
  // (it would do more, and count other rows).
  bool PuedeSustituir(const SentenciaDirecta& directa) const;

 private:
  // By name, upper case.
  std::unordered_map<std::string, Disparador> disparadores_;
};

}  // namespace tolvane

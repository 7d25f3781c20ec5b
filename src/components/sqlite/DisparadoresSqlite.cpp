/*
 * Reads every trigger in sqlite_master once, when constructed, into a map keyed by upper-case name
 * that holds its upper-case table and stored SQL. Buscar matches the key exactly, so callers pass
 * upper-case names. PuedeSustituir compares the stored SQL text with what `directa` expects and
 * rejects when any trigger fires on the table it writes.
 */
#include "components/sqlite/DisparadoresSqlite.h"

#include <sqlite3.h>

#include "base/Texto.h"
#include "components/sqlite/BaseSqlite.h"

namespace tolvane {
namespace {

std::string Columna(sqlite3_stmt* sentencia, int columna) {
  // A NULL column gives a null pointer here, which becomes an empty string.
  const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(sentencia, columna));
  return texto == nullptr ? std::string() : std::string(texto);
}

}  // namespace

DisparadoresSqlite::DisparadoresSqlite(sqlite3* base) {
  sqlite3_stmt* crudo = nullptr;
  if (sqlite3_prepare_v2(base,
                         "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'trigger'", -1,
                         &crudo, nullptr) != SQLITE_OK) {
    FallarConUltimoError(base, "disparadores de la base");
  }
  const Sentencia sentencia(crudo);
  int paso = SQLITE_ROW;
  while ((paso = sqlite3_step(crudo)) == SQLITE_ROW) {
    disparadores_.emplace(Mayusculas(Columna(crudo, 0)),
                          Disparador{Mayusculas(Columna(crudo, 1)), Columna(crudo, 2)});
  }
  // A step ending other than SQLITE_DONE raises, rather than keeping the triggers read so far.
  if (paso != SQLITE_DONE) FallarConUltimoError(base, "disparadores de la base");
}

const DisparadoresSqlite::Disparador* DisparadoresSqlite::Buscar(const std::string& nombre) const {
  const auto encontrado = disparadores_.find(nombre);
  return encontrado == disparadores_.end() ? nullptr : &encontrado->second;
}

bool DisparadoresSqlite::PuedeSustituir(const SentenciaDirecta& directa) const {
  const Disparador* propio = Buscar(Mayusculas(directa.disparadorNombre));
  // The comparison is byte for byte, so any difference in spacing or case in the stored SQL
  // refuses substitution.
  if (propio == nullptr || propio->sql != directa.disparador) return false;
  // Upper case so that it matches the stored `tabla` of each trigger.
  const std::string tabla = Mayusculas(directa.tabla);
  for (const auto& [nombre, disparador] : disparadores_) {
    if (disparador.tabla == tabla) return false;
  }
  return true;
}

}  // namespace tolvane

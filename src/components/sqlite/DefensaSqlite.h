#pragma once

#include <set>
#include <string>

#include "components/dialecto/SentenciasPermitidas.h"
#include "components/sqlite/DisparadoresSqlite.h"
#include "components/sqlite/EsquemaEstacion.h"

struct sqlite3;

namespace tolvane {

// Takes from a connection what no statement of this program needs and a
// hostile one could use: defensive mode (no writing the schema or its
// shadow tables by hand), the two-argument fts3_tokenizer (it takes a
// function pointer from SQL), loading extensions, and trusting functions
// and virtual tables named by the schema of the file. Raises ErrorDeBase
// when SQLite does not take one of these settings.
void EndurecerConexion(sqlite3* base);

// While alive, statements that `base` prepares may only read and write the
// tables `permitidas` names, with the verbs it allows, and whatever the
// station's own triggers on those tables (and on the tables those write) do;
// everything else (schema changes, ATTACH, PRAGMA, transactions, function
// calls beyond a few harmless ones, other tables) fails to prepare as not
// authorized. Statements prepared before are prepared again when they next
// run, and so checked too.
//
// A statement of the program's own that does what a view's INSERT trigger
// does (SentenciaDirecta) stands in for that trigger while Suplir says so:
// it may do what the trigger may, when the view takes an INSERT.
class ConfinamientoSqlite {
 public:
  ConfinamientoSqlite(sqlite3* base, const SentenciasPermitidas& permitidas);
  ~ConfinamientoSqlite();
  ConfinamientoSqlite(const ConfinamientoSqlite&) = delete;
  ConfinamientoSqlite& operator=(const ConfinamientoSqlite&) = delete;

  // Whether `directa` may stand in for its trigger: the view takes an INSERT,
  // the station's trigger reads as `directa` expects, and no trigger of the
  // station fires on its table (it would count other rows).
  bool PuedeSuplir(const SentenciaDirecta& directa) const;
  // Top-level statements prepared and run from now on stand in for the
  // trigger `disparador` (its name in upper case); none when empty.
  void Suplir(const std::string& disparador) { suplido_ = disparador; }

 private:
  static int Autorizar(void* datos, int accion, const char* tercero, const char* cuarto,
                       const char* base, const char* disparador);
  int Decidir(int accion, const char* tercero, const char* cuarto, const char* disparador);
  bool Alcanzada(const std::string& tabla) const;

  sqlite3* base_;
  SentenciasPermitidas permitidas_;
  // Every trigger of the schema, with the table it fires on.
  DisparadoresSqlite disparadores_;
  std::string suplido_;
  // Tables (upper case) that allowed statements and their triggers write.
  std::set<std::string> alcanzadas_;
};

}  // namespace tolvane

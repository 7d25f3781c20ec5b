#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "os/Plataforma.h"

namespace tolvane {

// The statement trace of a session, for measuring and for finding out what
// the program asks of a database. When the platform's environment variable
// TOLVANE_TRAZA_SQL names a file, every SQL statement that a backend of the
// session's connections sends is appended to it as the database receives it
// (for the embedded engine: translated, with the values of its parameters
// written in), ended by ";", after a line "-- base: <name>" whenever the
// database changes. The file is a script the database's own shell can run
// again. Both connections of a session share one trace, so their statements
// follow each other in the file as they were sent.
//
// A statement that may carry a password (IDENTIFIED BY, PASSWORD,
// sp_addlogin, sp_password) is left out and a comment stands in its place;
// the secrets given to Ocultar are hidden in every other one, with every
// "password=" value. A trace that cannot be written is given up without
// disturbing the program.
class TrazaSql {
 public:
  // The platform is the caller's and must outlive the trace.
  explicit TrazaSql(const Plataforma& sistema) : sistema_(&sistema) {}

  bool Activa() const;
  // A secret of the session (the password of a connection it opens).
  void Ocultar(std::string secreto);
  // `base` names the database the statement goes to (never with a password).
  void Trazar(std::string_view base, std::string_view sql);

 private:
  const Plataforma* sistema_;
  std::vector<std::string> secretos_;
  // The file and the database of the previous statement written; the first
  // statement in a file always names its database.
  std::string archivoAnterior_;
  std::string baseAnterior_;
};

}  // namespace tolvane

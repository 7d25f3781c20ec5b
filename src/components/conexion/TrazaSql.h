#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The statement trace, for measuring and for finding out what the program
// asks of a database. When the environment variable TOLVANE_TRAZA_SQL names
// a file, every SQL statement that a backend sends is appended to it as the
// database receives it (for the embedded engine: translated, with the values
// of its parameters written in), ended by ";", after a line "-- base: <name>"
// whenever the database changes. The file is a script the database's own
// shell can run again.
//
// A statement that may carry a password (IDENTIFIED BY, PASSWORD,
// sp_addlogin, sp_password) is left out and a comment stands in its place;
// the passwords given to OcultarEnTraza are hidden in every other one, with
// every "password=" value. A trace that cannot be written is given up
// without disturbing the program.
bool TrazaSqlActiva();
// A password of a connection opened in this process (Enlace::Conectar); the
// trace is one file for the whole process, whatever session writes to it.
void OcultarEnTraza(std::string secreto);
// `base` names the database the statement goes to (never with a password).
void TrazarSql(std::string_view base, std::string_view sql);

}  // namespace tolvane

#pragma once

#include <string>
#include <string_view>

#include "sesion/Sesion.h"

namespace tolvane {

// Makes sure that the login `NombreLogin` with the password `ClaveLogin`
// exists with broad rights. On SQL Server it creates the login with default
// database `NombreBase` and language Spanish on `Destino` (the session's main
// connection when null),
// then grants it the server roles, access to the database `Destino` is using
// and the database roles there; a login that exists already (native error
// 15025) ends it after the first statement, a missing default database
// (15010) runs CrearBaseDeDatos for the statistics database, a password
// the server's policy refuses (15116) is told to the operator. On Oracle
// (the main connection's provider or engine says so) one text creates the
// user with its roles and execute rights on the main connection. The embedded engine has no logins:
// there it does nothing.
//
// Errors in the command text (-2147217900) are skipped; any other error is
// put to the operator (Retry, Ignore, or leave).
void CrearUsuario(Sesion& sesion, std::string_view NombreBase, std::string_view NombreLogin,
                  std::string_view ClaveLogin, Enlace* Destino = nullptr);

// Prepares a missing database: requires "completoqxe.sql" in the application
// folder (else, in the working folder; else it tells the operator and returns
// false), writes the creation script "CDB7.SQL" to the temporary folder
// (TEMP, else CarpetaTemporal), readable by its owner only since it holds the
// password, and points the statistics connection at the database `NombreNueva`
// (trimmed in place) on `ServidorBase`, with the login of the same name and
// the password `ClaveNueva`. Returns false when it stops early. Running the
// scripts is left to the database administrator.
//
// Error 3704 (closing a connection that is not open) is skipped; any other
// error is put to the operator.
bool CrearBaseDeDatos(Sesion& sesion, std::string_view ServidorBase, std::string& NombreNueva,
                      std::string_view ClaveNueva);

}  // namespace tolvane

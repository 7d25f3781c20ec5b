#pragma once

#include <memory>
#include <string>

#include "components/odbc/ErroresOdbc.h"
#include "components/odbc/Manejadores.h"

namespace tolvane {

// Opens an ODBC connection with `cadena`, never prompting: the login and
// each request to the server wait at most `tiempoEspera` seconds (0: the
// driver's own). Raises ErrorDeBase with the connection string and the
// driver's words, the password masked, and a hint when the driver or DSN is
// not installed; the number is ADO's for a refused login or for a
// connection that could not be made.
std::shared_ptr<Manejador> ConectarOdbc(const std::string& cadena, int tiempoEspera,
                                        const TraductorErrores& traductor);

// A text that SQLGetInfo gives about the connection (SQL_DBMS_NAME ...).
std::string InfoTexto(const Manejador& conexion, SQLUSMALLINT dato);

}  // namespace tolvane

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "components/clsConexion.h"

namespace tolvane::prueba {

// The drivers the connection tests reach through the real unixODBC driver
// manager, as the temporary odbcinst.ini of the test process names them:
// Debian's SQLite ODBC driver and the stand-in for SQL Server's drivers
// (tests/odbc/driver), since no SQL Server can run here.
inline constexpr std::string_view kDriverSqlite = "SQLite3 tolvane";
inline constexpr std::string_view kDriverServidor = "Servidor de prueba tolvane";
// A DSN of odbc.ini: the SQLite file ArchivoDsn() through kDriverSqlite.
inline constexpr std::string_view kDsnSqlite = "tolvane_estacion";

// The folder of the process's odbcinst.ini and odbc.ini. The first call
// writes them and points ODBCSYSINI and ODBCINI at them, before the driver
// manager reads either: it keeps the first folder it found for the life of
// the process. Nothing is installed into /etc.
const std::filesystem::path& ConfiguracionOdbc();

// The SQLite file that kDsnSqlite names.
std::filesystem::path ArchivoDsn();

// DRIVER={SQLite3 tolvane};Database=<archivo>
std::string CadenaSqlite(const std::filesystem::path& archivo);

// Connects `conexion` through ODBC to the embedded station `base` of the
// test's data folder (TOLVANE_DATOS). A missing file is made first by the
// embedded backend, which gives it the station schema.
bool ConectarPorOdbc(clsConexion& conexion, const std::string& base);

}  // namespace tolvane::prueba

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/AtributosCadena.h"
#include "components/conexion/Motor.h"
#include "os/Plataforma.h"

namespace tolvane {

// The settings (environment variables) that choose the ODBC driver when the
// connection string is composed here rather than given whole.
namespace ajuste_odbc {
// Driver for SQL Server: "FreeTDS" (Debian's tdsodbc) or "ODBC Driver 18 for
// SQL Server" (Microsoft's), as odbcinst.ini names it.
inline constexpr std::string_view kDriverSqlServer = "TOLVANE_ODBC_DRIVER";
inline constexpr std::string_view kDriverSqlServerDefecto = "FreeTDS";
// Driver for Oracle, as odbcinst.ini names it.
inline constexpr std::string_view kDriverOracle = "TOLVANE_ODBC_ORACLE";
inline constexpr std::string_view kDriverOracleDefecto = "Oracle";
// A DSN of odbc.ini to use instead of a driver: the DSN's driver, server,
// port and options apply, and the composed string gives the database, the
// user and the password (a server must still be given to choose ODBC).
inline constexpr std::string_view kDsn = "TOLVANE_ODBC_DSN";
// Further attributes appended to a composed string, such as
// "Port=1433;TDS_Version=7.4" for FreeTDS or "TrustServerCertificate=yes" for
// Microsoft's driver.
inline constexpr std::string_view kOpciones = "TOLVANE_ODBC_OPCIONES";
}  // namespace ajuste_odbc

// Whether the connection must go through ODBC: a connection string, a server
// or an Oracle provider. Otherwise it opens the embedded database.
bool UsaOdbc(const DatosConexion& datos);

// The ODBC connection string for `datos`:
//   - an ODBC string (DRIVER=, DSN= or FILEDSN=) is used as given;
//   - an OLE DB string is mapped: an Oracle provider (OraOLEDB.Oracle,
//     MSDAORA) becomes DRIVER={<Oracle driver>};DBQ=<Data Source>;UID;PWD, a
//     SQL Server provider (SQLOLEDB, SQLNCLI, MSOLEDBSQL) becomes
//     DRIVER={<SQL Server driver>};SERVER=<Data Source>;DATABASE=<Initial
//     Catalog>;UID;PWD;
//   - without a string, a Proveedor naming Oracle connects to the Oracle data
//     source BaseDeDatos, anything else to the SQL Server Servidor with
//     DATABASE=BaseDeDatos;
// with the drivers, DSN and options of `ambiente` (ajuste_odbc). Raises
// ErrorEjecucion for a string that is neither, or an unknown provider; the
// message never holds the password.
std::string ComponerCadenaOdbc(const DatosConexion& datos, const Ambiente& ambiente);

// `texto` with every password it may repeat masked as "****" (OcultarSecretos):
// the values of PWD and Password in `cadena` and in `texto` itself, and
// `password`.
std::string OcultarContrasenas(std::string_view texto, std::string_view cadena,
                               std::string_view password);

}  // namespace tolvane

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "components/conexion/Enlace.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane::prueba {

// The drivers the connection tests reach through the real unixODBC driver
// manager, as the temporary odbcinst.ini of the test process names them:
// Debian's SQLite ODBC driver and the stand-in for SQL Server's drivers
// (tests/odbc/driver), since no SQL Server can run here.
inline constexpr std::string_view kDriverSqlite = "SQLite3 tolvane";
inline constexpr std::string_view kDriverServidor = "Servidor de prueba tolvane";
// DSNs of odbc.ini: the SQLite file ArchivoDsn() through kDriverSqlite, and
// a server through the stand-in.
inline constexpr std::string_view kDsnSqlite = "tolvane_estacion";
inline constexpr std::string_view kDsnServidor = "tolvane_servidor";

// The folder of the process's odbcinst.ini and odbc.ini. The first call
// writes them and points ODBCSYSINI and ODBCINI at them, before the driver
// manager reads either: it keeps the first folder it found for the life of
// the process. Nothing is installed into /etc. On Windows (under Wine) the
// build wrote them and the test's environment names them.
const std::filesystem::path& ConfiguracionOdbc();

// A file's name as the drivers read it. Under Wine they are this machine's
// (Wine's odbc32 hands connections to unixODBC) and read Unix paths.
std::string RutaDelAnfitrion(const std::filesystem::path& ruta);

// The SQLite file that kDsnSqlite names.
std::filesystem::path ArchivoDsn();

// DRIVER={SQLite3 tolvane};Database=<archivo>
std::string CadenaSqlite(const std::filesystem::path& archivo);

// Connects `conexion` through ODBC to the embedded station `base` of the
// test's data folder (TOLVANE_DATOS). A missing file is made first by the
// embedded backend, which gives it the station schema.
bool ConectarPorOdbc(Enlace& conexion, const std::string& base);

// `texto` as the stand-in's log writes it: CR and LF as \r and \n.
std::string ComoEnElRegistro(std::string_view texto);

// The stand-in for SQL Server's drivers with its script (tests/odbc/driver/
// Guion.h): written into `carpeta`, and chosen for any connection with a
// server through the settings of `ambiente` (TOLVANE_ODBC_DRIVER, and the
// script's path among TOLVANE_ODBC_OPCIONES).
class ServidorDePrueba {
 public:
  ServidorDePrueba(const std::filesystem::path& carpeta, AmbienteDePrueba& ambiente,
                   std::string_view guion);

  // Connects `conexion` to the server SRV01, database VENTAS, as sa with the
  // password "secreta".
  bool Conectar(Enlace& conexion) const;
  // What reached the driver, one event a line (CONECTAR, EJECUTAR ...).
  std::vector<std::string> Registro() const;
  // The batches it received, in order.
  std::vector<std::string> Ejecutadas() const;

 private:
  std::filesystem::path guion_;
};

}  // namespace tolvane::prueba

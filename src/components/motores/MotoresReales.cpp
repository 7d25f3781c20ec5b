/*
 * Returns a factory rather than installing one. Each call gets the platform and the connection
 * data and builds MotorOdbc when ODBC is compiled in and UsaOdbc holds, else MotorSqlite on that
 * platform.
 */
#include "components/motores/MotoresReales.h"

#include "base/ErrorEjecucion.h"
#include "components/sqlite/MotorSqlite.h"

#ifdef TOLVANE_CON_ODBC
#include "components/odbc/CadenaConexion.h"
#include "components/odbc/MotorOdbc.h"
#endif

namespace tolvane {

FabricaMotor MotoresReales() {
  return [](const Plataforma& sistema, const DatosConexion& datos) -> std::unique_ptr<Motor> {
#ifdef TOLVANE_CON_ODBC
    if (UsaOdbc(datos)) return std::make_unique<MotorOdbc>(sistema, datos);
#else
    // Builds without ODBC refuse any connection string or server outright instead of opening an
    // embedded database under that name.
    if (!datos.cadenaConexion.empty() || !datos.servidor.empty()) {
      // The message names the server only: a connection string may hold a
      // password.
      throw ErrorEjecucion(nro_error::kFalloGeneral,
                           "Esta versión no tiene el motor ODBC para conectarse al servidor '" +
                               datos.servidor + "'");
    }
#endif
    return std::make_unique<MotorSqlite>(sistema, datos);
  };
}

std::filesystem::path CrearEstacionEmbebida(const Plataforma& sistema, std::string_view nombre,
                                            TrazaSql* traza) {
  return CrearEstacion(sistema, nombre, traza);
}

}  // namespace tolvane

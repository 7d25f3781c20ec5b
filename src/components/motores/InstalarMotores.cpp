/*
 * Registers one backend factory for every connection: ODBC when the build includes it and UsaOdbc
 * holds, otherwise the embedded SQLite backend. CrearEstacionEmbebida forwards to that backend's
 * CrearEstacion.
 */
#include "components/motores/InstalarMotores.h"

#include "base/ErrorEjecucion.h"
#include "components/conexion/Motor.h"
#include "components/sqlite/MotorSqlite.h"

#ifdef TOLVANE_CON_ODBC
#include "components/odbc/CadenaConexion.h"
#include "components/odbc/MotorOdbc.h"
#endif

namespace tolvane {

void InstalarMotores() {
  InstalarFabricaMotor([](const DatosConexion& datos) -> std::unique_ptr<Motor> {
#ifdef TOLVANE_CON_ODBC
    if (UsaOdbc(datos)) return std::make_unique<MotorOdbc>(datos);
#else
    // Builds without ODBC make a connection string or server fail here instead of silently opening
    // an embedded database.
    if (!datos.cadenaConexion.empty() || !datos.servidor.empty()) {
      // The message names the server only: a connection string may hold a
      // password.
      throw ErrorEjecucion(nro_error::kFalloGeneral,
                           "Esta versión no tiene el motor ODBC para conectarse al servidor '" +
                               datos.servidor + "'");
    }
#endif
    return std::make_unique<MotorSqlite>(datos);
  });
}

std::filesystem::path CrearEstacionEmbebida(std::string_view nombre) {
  return CrearEstacion(nombre);
}

}  // namespace tolvane

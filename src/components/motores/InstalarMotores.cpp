#include "components/motores/InstalarMotores.h"

#include "components/conexion/Motor.h"
#include "components/sqlite/MotorSqlite.h"
#include "errors/ErrorEjecucion.h"

namespace tolvane {

void InstalarMotores() {
  InstalarFabricaMotor([](const DatosConexion& datos) -> std::unique_ptr<Motor> {
    if (datos.cadenaConexion.empty() && datos.servidor.empty()) {
      return std::make_unique<MotorSqlite>(datos);
    }
    // The ODBC backend will answer here. The message names the server only:
    // a connection string may hold a password.
    throw ErrorEjecucion(
        nro_error::kFalloGeneral,
        "Esta versión no tiene todavía el motor ODBC para conectarse al servidor '" +
            datos.servidor + "'");
  });
}

}  // namespace tolvane

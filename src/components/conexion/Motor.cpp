/*
 * Holds one process-wide backend factory in a function-local static; InstalarFabricaMotor replaces
 * it, and AbrirMotor opens backends with it, raising a general failure while none is installed.
 */
#include "components/conexion/Motor.h"

#include "base/ErrorEjecucion.h"

namespace tolvane {
namespace {

FabricaMotor& Fabrica() {
  static FabricaMotor fabrica;
  return fabrica;
}

}  // namespace

void InstalarFabricaMotor(FabricaMotor fabrica) {
  // Installing replaces any earlier factory; installing an empty function makes AbrirMotor raise
  // again.
  Fabrica() = std::move(fabrica);
}

std::unique_ptr<Motor> AbrirMotor(const DatosConexion& datos) {
  if (!Fabrica()) {
    throw ErrorEjecucion(nro_error::kFalloGeneral, "No hay motores de base de datos instalados");
  }
  return Fabrica()(datos);
}

}  // namespace tolvane

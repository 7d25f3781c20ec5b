/*
 * Each accessor's function-local static gives the suite a single shared instance, built on the
 * first call.
 */
#include "components/clsConsultas.h"

namespace tolvane {

clsConsultas& Consultas() {
  static clsConsultas consultas;
  return consultas;
}

clsAplicacion& Aplicacion() {
  static clsAplicacion aplicacion;
  return aplicacion;
}

}  // namespace tolvane

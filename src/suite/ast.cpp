/*
 * Keeps one account structure for the process and fills its level digits or level ends through the
 * default session on each call.
 */
#include "suite/ast.h"

#include "suite/SesionPorDefecto.h"

namespace tolvane::ast {

EstructuraCuentas& Estructura() {
  static EstructuraCuentas estructura;
  return estructura;
}

void CargarDigitosNivel() {
  CargarDigitosNivel(SesionPorDefecto(), Estructura());
}

void CargarFinNivel() {
  CargarFinNivel(SesionPorDefecto(), Estructura());
}

}  // namespace tolvane::ast

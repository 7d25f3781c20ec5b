#pragma once

#include "reports/ast.h"

namespace tolvane::ast {

// The suite's process-wide account structure, loaded on the default session.
EstructuraCuentas& Estructura();
void CargarDigitosNivel();
void CargarFinNivel();

}  // namespace tolvane::ast

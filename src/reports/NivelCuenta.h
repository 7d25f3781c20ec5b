#pragma once

#include <cstdint>
#include <string>

#include "reports/ast.h"
#include "sesion/Sesion.h"

namespace tolvane {

// The chart-of-accounts level of an account code, told from its length
// alone. Each call reloads the level structure `estructura` from the
// session's configuration table (ast::CargarDigitosNivel,
// ast::CargarFinNivel), so a changed setting is seen at once; their overflow
// error reaches the caller.
//
// A code of exactly one level's length belongs to that level; a length
// between two level ends counts as the deeper level; a non-empty code
// shorter than the first level falls to the second; a code longer than the
// last level is past the structure.

// The level's colour, "#" and six hexadecimal digits.
std::string ColorNivel(Sesion& sesion, ast::EstructuraCuentas& estructura,
                       const std::string& cuenta);
// The code length of the next level (the last level's for the last two).
std::int16_t LargoNivelSiguiente(Sesion& sesion, ast::EstructuraCuentas& estructura,
                                 const std::string& cuenta);
// The code length of the previous level (0 for the first).
std::int16_t LargoNivelAnterior(Sesion& sesion, ast::EstructuraCuentas& estructura,
                                const std::string& cuenta);

}  // namespace tolvane

#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The two name tables of the access log.

// The name under which the suite's menu knows a form: the replacement of the
// first row that holds the name (any letter case), else the name unchanged.
// A name is replaced at most once.
std::string FormularioDelMenu(std::string_view formulario);

// Whether the program `nombre` (any letter case) is logged without looking
// for its menu task.
bool SinTareaDeMenu(std::string_view nombre);

}  // namespace tolvane

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sesion/Sesion.h"

namespace tolvane {

// Adds a row about a failed SQL batch to AUX_ERR through the session's main
// connection: process, date
// and time, number, description (cut to 250 characters), the whole SQL, the
// computer and the database user. An empty `proceso` becomes the running
// program's name, in the caller's variable too. Never reports a failure of
// its own: a step that fails is skipped.
void RegistrarErrorTabla(Sesion& sesion, std::string_view sql, std::string& proceso,
                         std::int32_t numero, std::string_view descripcion);

}  // namespace tolvane

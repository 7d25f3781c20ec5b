/*
 * Passes the description both to std::runtime_error, so what() returns it, and to its own field.
 */
#include "base/ErrorEjecucion.h"

#include <utility>

namespace tolvane {

ErrorEjecucion::ErrorEjecucion(std::int32_t numero, std::string descripcion, std::string origen)
    : std::runtime_error(descripcion),
      numero_(numero),
      descripcion_(std::move(descripcion)),
      origen_(std::move(origen)) {}

}  // namespace tolvane

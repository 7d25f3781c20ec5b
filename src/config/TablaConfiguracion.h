#pragma once

#include <string>
#include <string_view>

#include "base/Valor.h"
#include "sesion/Sesion.h"

namespace tolvane {

// The configuration table is the session's tablaConfiguracion
// ("TA_CONFIGURACION" when blank).

// Reads a key through the session's main connection: the value, one blank
// when the key is missing, "" when it is not connected. `valorAux` receives
// the auxiliary value. A failure is put to the operator (InformarError).
std::string LeerConfiguracion(Sesion& sesion, std::string_view clave, std::string& valorAux);
// The same through the statistics connection.
std::string LeerConfiguracionQX(Sesion& sesion, std::string_view clave, std::string& valorAux);
// Writes a key through the statistics connection; failures are ignored.
void GrabarConfiguracion(Sesion& sesion, std::string_view clave, const Valor& valor,
                         std::string_view valorAux, bool politicaNegocio, std::string_view grupo,
                         bool recortarValor);

}  // namespace tolvane

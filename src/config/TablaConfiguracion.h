#pragma once

#include <string>
#include <string_view>

#include "components/Valor.h"

namespace tolvane {

// The process-wide name of the configuration table.
std::string& TablaConfiguracion();

// Reads a key through Cnn: the value, one blank when the key is missing,
// "" when Cnn is not connected. `valorAux` receives the auxiliary value.
std::string LeerConfiguracion(std::string_view clave, std::string& valorAux);
// The same through CnnAux (the statistics database).
std::string LeerConfiguracionQX(std::string_view clave, std::string& valorAux);
// Writes a key through CnnAux; failures are ignored.
void GrabarConfiguracion(std::string_view clave, const Valor& valor, std::string_view valorAux,
                         bool politicaNegocio, std::string_view grupo, bool recortarValor);

}  // namespace tolvane

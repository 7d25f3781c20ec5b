#pragma once

#include <span>
#include <string_view>

#include "config/ConfiguracionSistema.h"

namespace tolvane {

// Loads Configuracion() (and the colours of Globales()) from the
// configuration table "ta_configuracion" of Cnn, and the business unit of
// Globales().UsuarioLogeado from ta_usuarios. `carpeta` is the application
// folder with its trailing backslash. A step that fails is skipped and its
// setting keeps the value it had.
void CargarConfiguracion(std::string_view carpeta);

// The suite's sales and order programs, whose decimals come from the key
// "CantidadDecimalesVentas" when it holds a number above 0.
std::span<const std::string_view> ProgramasConDecimalesDeVentas();

}  // namespace tolvane

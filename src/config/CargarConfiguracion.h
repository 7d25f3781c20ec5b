#pragma once

#include <span>
#include <string>
#include <string_view>

#include "sesion/Sesion.h"

namespace tolvane {

// Loads the session's settings (and the colours of its start-up values) from
// the configuration table "ta_configuracion" of its main connection, and the
// business unit of its UsuarioLogeado from ta_usuarios. `carpeta` is the application
// folder with its trailing backslash. A step that fails is skipped and its
// setting keeps the value it had.
void CargarConfiguracion(Sesion& sesion, std::string_view carpeta);

// The suite's sales and order programs, whose decimals come from the key
// "CantidadDecimalesVentas" when it holds a number above 0.
std::span<const std::string_view> ProgramasConDecimalesDeVentas();

}  // namespace tolvane

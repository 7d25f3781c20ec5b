#pragma once

#include <string>
#include <string_view>

#include "os/Plataforma.h"
#include "sesion/Sesion.h"
#include "startup/ParametrosInicio.h"

namespace tolvane {

// The workstation's INI file, read through LeerValorIni by its bare name.
inline constexpr std::string_view kArchivoIni = "DU000du.INI";

// The workstation section: computer and operating-system user in upper
// case, "PC01|CAJA1", cut to 50 characters when longer.
std::string SeccionEstacion(const Plataforma& sistema);
// The connection section: "PC01|CAJA1BaseDeDatos", never cut.
std::string SeccionConexion(const Plataforma& sistema);

// The connection data of the connection section ("Servidor", "DbName",
// "Usuario", "UserPassWord"; user and password decoded), each without a
// leading "|" and trimmed, with the other values of a parameter text that
// names no options. A missing file, section or key gives the defaults
// (Credenciales.h). The values are taken as they stand, so a ";" or an "@"
// in a password survives.
ParametrosInicio ParametrosDeIni(const Sesion& sesion);

}  // namespace tolvane

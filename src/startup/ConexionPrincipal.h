#pragma once

#include <string>
#include <string_view>

#include "base/Trampa.h"
#include "sesion/Sesion.h"
#include "startup/ParametrosInicio.h"

namespace tolvane {

// The start-up's steps that open the session's main connection from the
// parameters `p`, each under `paso`: the password is taken from the
// environment when the text gives none, a server marked "#" gets the Oracle
// connection string (into an empty `CadenaConexion`), and the connection is
// opened as `opciones` say, nobody asked for a login; when it cannot be, the
// process ends (FinDelProceso, CodigoSalida::kSinConexion, no password in the
// message).
void AbrirConexionPrincipal(Sesion& sesion, Trampa& paso, ParametrosInicio& p,
                            std::string& CadenaConexion, OpcionesConexion opciones = {});

// Only the main connection, from the suite's parameter text, without the
// rest of the start-up: no statistics database, no catalogue, no settings and
// no access record, so that a look at the station (estado, a preview) writes
// nothing; estado opens it read-only (`opciones`).
void ConectarSinInicio(Sesion& sesion, std::string_view parametros, OpcionesConexion opciones = {});

}  // namespace tolvane

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "errors/Trampa.h"
#include "startup/ParametrosInicio.h"

namespace tolvane {

// The start-up's steps that open Cnn from the parameters `p`, each under
// `paso`: the password is taken from the environment when the text gives
// none, a server marked "#" gets the Oracle connection string (into an empty
// `CadenaConexion`), and Cnn is opened; when it cannot be, the process ends
// (FinDelProceso, CodigoSalida::kSinConexion, no password in the message).
void AbrirConexionPrincipal(Trampa& paso, ParametrosInicio& p, std::string& CadenaConexion,
                            std::int32_t Modo);

// Only Cnn, from the suite's parameter text, without the rest of the
// start-up: no statistics database, no catalogue, no settings and no access
// record, so that a look at the station (estado, a preview) writes nothing.
void ConectarSinInicio(std::string_view parametros);

}  // namespace tolvane

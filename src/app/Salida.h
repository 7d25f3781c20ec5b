#pragma once

#include <string>

#include "startup/CodigoSalida.h"
#include "sync/Resultado.h"

namespace tolvane {

// How the program ends: its exit code and what it says about it (nothing
// when the message was shown already or there is nothing to say).
struct Salida {
  CodigoSalida codigo = CodigoSalida::kExito;
  std::string mensaje;
};

Salida SalidaDeTransferencia(const ResultadoTransferencia& resultado);

}  // namespace tolvane

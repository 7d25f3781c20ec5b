#pragma once

#include <functional>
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

// How `programa` ended: its outcome, or the end of the process asked for
// with FinDelProceso, or any other error as an internal failure.
Salida SalidaDe(const std::function<Salida()>& programa);

// Runs the program's body and turns how it ended (its outcome, the end of
// the process asked for with FinDelProceso, any other error) into its message,
// on standard output for success and standard error otherwise, and its exit
// code: the one place where that happens.
int Terminar(const std::function<Salida()>& programa);

}  // namespace tolvane

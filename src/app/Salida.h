#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "sesion/Sesion.h"
#include "startup/CodigoSalida.h"
#include "sync/Resultado.h"

namespace tolvane {

// How the program ends: its exit code and what it says about it (nothing
// when the message was shown already or there is nothing to say).
struct Salida {
  Salida(CodigoSalida codigo_ = CodigoSalida::kExito, std::string mensaje_ = {},
         std::optional<ResultadoTransferencia> transferencia_ = std::nullopt)
      : codigo(codigo_), mensaje(std::move(mensaje_)), transferencia(std::move(transferencia_)) {}

  CodigoSalida codigo = CodigoSalida::kExito;
  std::string mensaje;
  // The transfer the run made, for the run journal.
  std::optional<ResultadoTransferencia> transferencia;
};

Salida SalidaDeTransferencia(const ResultadoTransferencia& resultado);

// How `programa` ended: its outcome, or the end of the process asked for
// with FinDelProceso, or any other error as an internal failure.
Salida SalidaDe(const std::function<Salida()>& programa);

// The message of `salida`, when it has one, on standard output for success
// and standard error otherwise, with none of the run's secrets (`sesion`).
void Decir(const Sesion& sesion, const Salida& salida);

// Runs the program's body and turns how it ended (its outcome, the end of
// the process asked for with FinDelProceso, any other error) into its message,
// on standard output for success and standard error otherwise, and its exit
// code: the one place where that happens. The message, whatever it quotes,
// shows none of the run's secrets (`sesion`).
int Terminar(const Sesion& sesion, const std::function<Salida()>& programa);

}  // namespace tolvane

#pragma once

#include <cstdint>

#include "components/conexion/Motor.h"

namespace tolvane {

struct OpcionesGenerador {
  int pedidos = 100;
  int lineasPorPedido = 5;
  std::uint64_t semilla = 1;  // the same seed gives the same orders
  int primerNumero = 1;       // serial part of the first order number
};

// Fills a station with pending sales orders for the demo, tests and
// benchmarks: `pedidos` orders (voucher type "NP", NROCOMPROBANTEASOCIADO
// Null or empty) numbered 0001nnnnnnnnX from `primerNumero`, with
// `lineasPorPedido` lines each, whose amounts add up to the order's. Names
// and addresses carry accents and commas; some IdComplemento, FECHAESTFIN and
// IDDEPOSITO are Null. The currencies the orders use are added to TA_MONEDAS
// when missing.
//
// Everything goes through the views in SQL Server's dialect, in one
// transaction with statements prepared once. Raises ErrorEjecucion when the
// database refuses a row (an order number already there); nothing is added
// then.
void GenerarPedidos(Motor& motor, const OpcionesGenerador& opciones);

}  // namespace tolvane

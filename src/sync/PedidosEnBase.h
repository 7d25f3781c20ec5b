#pragma once

#include "components/conexion/Enlace.h"
#include "sync/PedidosDelArchivo.h"

namespace tolvane {

// What the station's database (`enlace`) says about an order of a transfer file.
// Both raise ErrorEjecucion when the query fails.

// The order is in V_MV_CPTE, whatever its state.
bool PedidoEnBase(Enlace& enlace, const ClavePedido& clave);

// The order is in V_MV_CPTE and still waits to be sent: its
// NROCOMPROBANTEASOCIADO is empty or Null.
bool PedidoPendiente(Enlace& enlace, const ClavePedido& clave);

// The line is in V_MV_CPTEINSUMOS.
bool RenglonEnBase(Enlace& enlace, const ClaveRenglon& clave);

}  // namespace tolvane

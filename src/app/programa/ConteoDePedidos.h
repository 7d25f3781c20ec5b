#pragma once

#include "os/Archivos.h"

namespace tolvane {

// What a transfer file holds: its header statements, one an order, and
// every other statement, a line of one.
struct ConteoDePedidos {
  long long pedidos = 0;
  long long renglones = 0;
};

// The orders and lines of the transfer file `archivo`, read a part at a
// time (memory bounded whatever its size), each part cut after a line end
// outside quotes and read as the import reads a file (LectorPedidos.h).
// Raises NoEsArchivoDePedidos, naming the line of the file, as that reader
// does, and for a line beyond a few MiB; ErrorEjecucion when it cannot be
// read.
ConteoDePedidos ContarPedidos(ArchivoPorPartes& archivo);

}  // namespace tolvane

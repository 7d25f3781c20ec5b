#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "components/conexion/Enlace.h"
#include "components/conexion/Errores.h"
#include "components/dialecto/SentenciasPermitidas.h"
#include "sesion/Avance.h"
#include "sync/PedidosDelArchivo.h"

namespace tolvane {

// An order of a received file: its header's key and its statements (the
// header and what follows it up to the next header), pointing into the
// import batch that LeerPedidos made of the file.
struct PedidoRecibido {
  std::optional<ClavePedido> clave;
  std::vector<std::string_view> sentencias;
};

// The orders of the received file `contenido` (its bytes as on disk), which
// becomes the import batch they point into, so that a large file is never
// held twice. Every statement is checked against `permitidas` as it is read
// (ComprobadorDeSentencias), before anything of the file reaches the
// database. Raises ErrorEjecucion when it is no transfer file
// (ConvertirEnLote) or holds a statement it may not
// (ComprobarSentenciasRecibidas). The statements read are counted on
// `avance`, if any.
std::vector<PedidoRecibido> LeerPedidos(std::string& contenido,
                                        const SentenciasPermitidas& permitidas,
                                        Avance* avance = nullptr);

// An order of a received file that the database refused, with its
// statements and the reason.
struct PedidoRechazado {
  std::optional<ClavePedido> clave;
  std::vector<std::string> sentencias;
  std::string motivo;
};

struct Aplicacion {
  int nuevos = 0;              // orders applied
  int presentes = 0;           // orders the station held already, whole
  int renglonesPresentes = 0;  // lines left out of orders it held in part
  int renglones = 0;           // lines applied
  std::vector<PedidoRechazado> rechazados;
  // A failure of the database as a whole (locked, a view missing, the disk):
  // what was committed of the file is held and left out next time; the rest
  // waits for the next try.
  std::vector<ErrorAdo> errores;
};

// Applies the orders of a received file to the database of `enlace`.
//
// Rows, not orders, decide what the station holds already: an INSERT of a
// header or a line whose row is there by the table's key (type, number and
// account; type, number and sequence) is left out, every other statement
// runs. So a file imported again, two uploads joined in one file and a file
// that completes an order applied in part all go in once.
//
// The file goes in as one transaction. When the database refuses an order
// (a constraint, a value it cannot take), that is rolled back and the file
// goes in again order by order, each in a transaction of its own: the orders
// refused are in `rechazados`, the others applied.
//
// The engine is confined to `permitidas` while the file runs
// (EjecutarEnTransaccion).
//
// Unless `confirmar`, every transaction is rolled back (ProbarEnTransaccion):
// the outcome says what would happen and nothing changes. Tried order by
// order, each order is then tried on the database without the ones before
// it.
Aplicacion AplicarPedidos(Enlace& enlace, const std::vector<PedidoRecibido>& pedidos,
                          const SentenciasPermitidas& permitidas, bool confirmar = true);

}  // namespace tolvane

#pragma once

#include "sesion/Sesion.h"
#include "sync/Resultado.h"

namespace tolvane {

// Brings orders from the central site into the local database: runs the
// site's download script "C:\RECIBIR\PEDIDOS\Descargar.cmd", waits until it
// ends, reads the received transfer file "PEDIDOS_AUTO\PEDIDOS.TXT" in that
// folder and executes all its statements on the local database as one
// transaction. The file is deleted only when the database took every
// statement; otherwise nothing of it stays in the database and the file stays
// for the next attempt. An order the station holds already (from a file whose
// import was committed but not deleted, or an upload repeated because it was
// not confirmed) is left out, so that each order is imported once.
//
// Returns the outcome. While another transfer of the session runs, the call
// does nothing; while
// another program works in the receiving folder, it waits for it a while
// (TomarCerrojoDeCarpeta) and otherwise does nothing.
ResultadoTransferencia Recibir(Sesion& sesion);

// What Recibir would do with the received file as it is now (or with a file
// an earlier run claimed, which it takes first): its orders are applied as
// the import applies them, in transactions that are rolled back, and the
// outcome says how many orders would go in, how many are held already and
// which orders the database would refuse (`rechazos`; kParcial). The
// download script does not run; neither the database nor any file changes.
ResultadoTransferencia SimularRecibir(Sesion& sesion);

}  // namespace tolvane

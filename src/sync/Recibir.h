#pragma once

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
// Returns nothing to the suite's callers; the outcome is in UltimoResultado().
// While another transfer of the process runs, the call does nothing; while
// another program works in the receiving folder, it waits for it a while
// (TomarCerrojoDeCarpeta) and otherwise does nothing.
void Recibir();

}  // namespace tolvane

#pragma once

namespace tolvane {

// Passes every pending sales order of the local database on to the central
// site: writes the orders with their lines into the transfer file
// "C:\PEDIDOS_AUTO\PEDIDOS.TXT", marks them as passed on and runs the site's
// upload script "Subir.cmd", waiting until it ends.
//
// Nothing is lost on the way: the file is written completely under another
// name first; the orders are marked in one transaction only after that, and
// only then does the file become PEDIDOS.TXT. When the folder, the file or the
// marking fails, no order is marked and the upload does not run. A file whose
// upload was not confirmed (the script did not start or did not end with exit
// code 0) is kept, and the next run writes its orders again ahead of the new
// ones.
//
// Returns nothing to the suite's callers; the outcome is in UltimoResultado().
// While another transfer of the process runs, the call does nothing.
void Enviar();

}  // namespace tolvane

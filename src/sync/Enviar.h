#pragma once

#include <string>

#include "sesion/Sesion.h"
#include "sync/Resultado.h"

namespace tolvane {

// Passes every pending sales order of the local database on to the central
// site: writes the orders with their lines into the transfer file
// "C:\PEDIDOS_AUTO\PEDIDOS.TXT", marks them as passed on and runs the site's
// upload script "Subir.cmd", waiting until it ends.
//
// Nothing is lost on the way: the file is written completely under another
// name first; the orders are marked in one transaction only after that, and
// only then does the file become PEDIDOS.TXT. When the folder, the file or the
// marking fails, no order is marked and the upload does not run. A run that
// died half-way is finished by the next one, which asks the database whether
// the orders of the complete file it left were marked. A file whose upload
// was not confirmed (the script did not start or did not end with exit code
// 0) is kept: the next run uploads it again, with the new orders if there are
// any.
//
// Returns the outcome. While another transfer of the session runs, the call
// does nothing; while
// another program works in the export folder, it waits for it a while
// (TomarCerrojoDeCarpeta) and otherwise does nothing.
ResultadoTransferencia Enviar(Sesion& sesion);

// The transfer file Enviar would write now, written to the local file
// `destino` instead: no order is marked, no script runs and no file of the
// export folder changes.
ResultadoTransferencia SimularEnviar(Sesion& sesion, const std::string& destino);

}  // namespace tolvane

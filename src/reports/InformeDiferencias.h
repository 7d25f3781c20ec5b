#pragma once

#include "base/Valor.h"
#include "reports/ConsultaDiferencias.h"
#include "sesion/Sesion.h"

namespace tolvane {

// The differences control report (the suite's clsCtrlDiff_HTM): an HTML page
// `archivo` listing the "NCPE" accounting entries of mv_Asientos, read
// through the session's main connection, that are not reconciled yet, newest
// first, each with links to change its state and to modify it. Every empty
// filter text applies no condition; failures are handled as in
// EscribirInformeVentas.
void EscribirInformeDiferencias(Sesion& sesion, const Valor& archivo, const Valor& titulo,
                                const FiltrosDiferencias& filtros);

}  // namespace tolvane

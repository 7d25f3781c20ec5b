#pragma once

#include "base/Valor.h"
#include "reports/ConsultaComprobantes.h"
#include "sesion/Sesion.h"

namespace tolvane {

// The sales voucher report (the suite's clsConsCptesVtas): an HTML page
// `archivo` listing the vouchers of V_MV_CPTE read through the session's main
// connection (credit notes negated, cancelled vouchers in grey rows, payment
// vouchers never), optionally with each voucher's lines, under the banner
// `titulo`. Every empty filter text applies no condition. Failures are
// reported to the operator (routine "Generar") and never raised: Retry runs
// the failed step again, Ignore goes on, anything else returns with what was
// written so far.
void EscribirInformeVentas(Sesion& sesion, const Valor& archivo, const Valor& titulo,
                           const FiltrosComprobantes& filtros, bool conDetalle);

}  // namespace tolvane

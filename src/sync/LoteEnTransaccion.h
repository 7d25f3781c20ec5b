#pragma once

#include <string_view>
#include <vector>

#include "components/conexion/Errores.h"

namespace tolvane {

// Runs a transfer batch on Cnn as one transaction and returns the errors the
// database reported for it. With no error the batch is committed; with any
// error it is rolled back, so nothing of it stays. A batch that cannot be
// sent at all counts as failed with that error.
std::vector<ErrorAdo> EjecutarEnTransaccion(std::string_view lote);

}  // namespace tolvane

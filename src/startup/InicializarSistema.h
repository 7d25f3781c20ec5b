#pragma once

#include <cstdint>
#include <string>

namespace tolvane {

// The suite's common start-up, run once by the main window's load handler
// before anything else. Takes the connection data from `Parametros`, or from
// the process command line when that is empty, and opens Cnn. When Cnn
// cannot be opened the process ends (FinDelProceso with
// CodigoSalida::kSinConexion).
void InicializarSistema(bool& UsarIni, std::string& Parametros, std::string& CadenaConexion,
                        std::int32_t& Modo);

}  // namespace tolvane

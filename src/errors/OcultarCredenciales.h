#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// `texto` with every credential the process knows replaced by "****": the
// passwords of Cnn and CnnAux, the connection string kept by the start-up,
// and the value of any "password=" or "pwd=" item (up to the next ";").
// Error descriptions can quote a connection string or a command line, and
// they end up on screen and in a log file that other users may read.
std::string OcultarCredenciales(std::string_view texto);

}  // namespace tolvane

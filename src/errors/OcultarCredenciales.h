#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "components/OcultarSecretos.h"

namespace tolvane {

// Every credential the process knows: the passwords of Cnn and CnnAux, the
// connection string kept by the start-up and the passwords it holds, and the
// secrets given to RegistrarSecreto.
std::vector<std::string> SecretosConocidos();

// OcultarSecretos with SecretosConocidos(). Error descriptions can quote a
// connection string or a command line, and they end up on screen and in a log file that other users
// may read.
std::string OcultarCredenciales(std::string_view texto);

// Adds a secret that lives outside the connections (a login password taken
// from a setting) to those OcultarCredenciales hides, for the life of the
// process.
void RegistrarSecreto(std::string secreto);

}  // namespace tolvane

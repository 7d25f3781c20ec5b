#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Every credential the default session knows: the passwords of Cnn and
// CnnAux, the connection string kept by the start-up and the passwords it
// holds, and the secrets given to RegistrarSecreto.
std::vector<std::string> SecretosConocidos();

// OcultarSecretos with SecretosConocidos().
std::string OcultarCredenciales(std::string_view texto);

// Adds a secret that lives outside the connections to those
// OcultarCredenciales hides, for the life of the process.
void RegistrarSecreto(std::string secreto);

}  // namespace tolvane

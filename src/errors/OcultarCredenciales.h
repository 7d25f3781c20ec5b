#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The one masker of secrets: `texto` with each of `secretos` (the longest
// first, so that a password holding another is masked whole) and then the
// value of every "password=" or "pwd=" item, in any letter case, replaced by
// "****". Such a value ends at a ";", a quote, a closing parenthesis or the
// end of the text, or with its closing brace when it starts with one, so that
// the text after a connection string quoted in a message (the driver's
// reason) stays.
std::string OcultarSecretos(std::string_view texto, std::vector<std::string> secretos);

// OcultarSecretos with every credential the process knows: the passwords of
// Cnn and CnnAux, the connection string kept by the start-up and the secrets
// given to RegistrarSecreto. Error descriptions can quote a connection string
// or a command line, and they end up on screen and in a log file that other
// users may read.
std::string OcultarCredenciales(std::string_view texto);

// Adds a secret that lives outside the connections (a login password taken
// from a setting) to those OcultarCredenciales hides, for the life of the
// process.
void RegistrarSecreto(std::string secreto);

}  // namespace tolvane

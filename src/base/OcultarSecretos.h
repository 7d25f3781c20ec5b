#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The one masker of secrets, for every message, log line, dialog, trace and
// connection string: `texto` with each of `secretos` wherever it appears (the
// longest first, so that a password holding another is masked whole) and
// then the value of every "password=" or "pwd=" item, in any letter case,
// replaced by "****". Such a value ends at a ";", a quote, a closing
// parenthesis or the end of the text, so that the text after a connection
// string quoted in a message (the driver's reason) stays; a value that starts
// with "{", '"' or "'" ends with its closing character (doubled, it stands for
// itself), or with the text when it is not closed. It reads nothing but its
// arguments: the caller knows which secrets the text may hold.
std::string OcultarSecretos(std::string_view texto, std::vector<std::string> secretos);

// The passwords a connection string holds (the values of PWD and Password,
// unquoted), to be passed to OcultarSecretos with the string itself.
std::vector<std::string> ContrasenasDeCadena(std::string_view cadena);

}  // namespace tolvane

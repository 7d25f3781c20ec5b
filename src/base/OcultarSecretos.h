#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The one masker of secrets, for every message, log line, dialog, trace and
// connection string: `texto` with the secrets replaced by "****".
//
// - The value of every "password=" or "pwd=" item (the parameter text's
//   @Password, a connection string's PWD and Password), in any letter case,
//   whatever it holds. A value that starts with one of `secretos` is that
//   secret whole; any other ends at a ";", a quote, a closing parenthesis or
//   the end of the text, so that the text after a connection string quoted
//   in a message (the driver's reason) stays; a value that starts with "{",
//   '"' or "'" ends with its closing character (doubled, it stands for
//   itself), or with the text when it is not closed.
// - Each of `secretos` where it stands whole as a quoted literal ('x', "x",
//   a quote inside doubled), as a statement or a message quotes a value.
// - Each of `secretos` of at least six characters, not all digits, wherever
//   it appears (the longest first, so that a password holding another is
//   masked whole). A shorter or all-digit one could be any word or number of
//   a message ("Se enviaron 3 pedidos" with the password 3): masking it there
//   would garble the message and give the secret away, so it is masked only
//   as a value.
//
// It reads nothing but its arguments: the caller knows which secrets the
// text may hold.
std::string OcultarSecretos(std::string_view texto, std::vector<std::string> secretos);

// The passwords a connection string holds (the values of PWD and Password,
// unquoted), to be passed to OcultarSecretos with the string itself.
std::vector<std::string> ContrasenasDeCadena(std::string_view cadena);

}  // namespace tolvane

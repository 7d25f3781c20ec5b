#pragma once

#include <string>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace tolvane {

// The command lines of the program and its subcommands speak the suite's
// Spanish, as every other text an operator reads: the help's headings, its
// help option and its option groups (EnCastellano, on a new app, before
// anything is added to it; SubcomandosEnCastellano once its subcommands are
// added), and the errors of a wrong command line (ErrorDeUso).
void EnCastellano(CLI::App& app);
void SubcomandosEnCastellano(CLI::App& app);

// What was wrong with the command line `app` failed to read, in Spanish,
// naming the option, subcommand or word, and pointing at the help (`ayuda`,
// such as "tolvane --help").
std::string ErrorDeUso(const CLI::ParseError& error, const CLI::App& app, const std::string& ayuda);

}  // namespace tolvane

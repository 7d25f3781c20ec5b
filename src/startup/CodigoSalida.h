#pragma once

#include <stdexcept>
#include <string>

namespace tolvane {

// The exit status of the program and of its subcommands (the report's
// among them), one code per kind of failure, so that a scheduler can tell
// them apart. The README lists them.
enum class CodigoSalida : int {
  kExito = 0,             // the transfer went through, or there was nothing to do
  kErrorInterno = 1,      // an unexpected failure of the program; a report page not written
  kUsoIncorrecto = 2,     // the command line is wrong
  kSinPantalla = 3,       // the window was asked for where there is no display
  kSinConexion = 4,       // the database connection could not be opened
  kErrorBaseDatos = 5,    // the database failed or rejected a batch; nothing of it stays
  kErrorArchivo = 6,      // the transfer file could not be written, or the received one read
  kSinArchivo = 7,        // the download script left no file to import
  kScriptNoIniciado = 8,  // the transfer script could not be started
  kScriptFallido = 9,     // a transfer script ended with a code not counted as success
  kCarpetaOcupada = 10,   // another program kept the transfer folder busy; nothing was done
  kParcial = 11,          // the transfer went through, but some orders were set aside
};

// Ends the process from deep inside the start-up: thrown, it unwinds to
// main, which writes the message to standard error and exits with the code.
// It is not a run-time error, so no error trap stops it on the way.
class FinDelProceso : public std::runtime_error {
 public:
  FinDelProceso(CodigoSalida codigo, const std::string& mensaje)
      : std::runtime_error(mensaje), codigo_(codigo) {}
  CodigoSalida Codigo() const noexcept { return codigo_; }

 private:
  CodigoSalida codigo_;
};

}  // namespace tolvane

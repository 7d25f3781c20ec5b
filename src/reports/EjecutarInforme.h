#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace tolvane {

// Exit codes of the report subcommand.
enum class SalidaInforme : int {
  kEscrito = 0,      // the page and its style sheet were written (or --help)
  kFallo = 1,        // an error was reported while writing, or the folder is missing
  kUso = 2,          // the command line is wrong, or names no database
  kSinConexion = 4,  // the database could not be opened (a missing one is never made)
};

// The "informe" subcommand: writes one report page and its style sheet
// from the command line. `argumentos` are the words after the subcommand:
//
//   informe ventas      --strNombreArchivo=ventas.htm --Titulo="Ventas" [filters]
//   informe diferencias --strNombreArchivo=dif.htm --Estados=0,2 [filters]
//
// Options carry the names of the report parameters (--help lists them).
// The database is Cnn when the program connected it already, otherwise the
// embedded database named by --BaseDeDatos. The help and, once written, the
// page's path go to `salida`; messages to `errores`. Returns a
// SalidaInforme as int.
int EjecutarInforme(std::span<const std::string> argumentos, std::ostream& salida,
                    std::ostream& errores);
int EjecutarInforme(std::span<const std::string> argumentos);

}  // namespace tolvane

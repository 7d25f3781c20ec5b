#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "sesion/Sesion.h"

namespace tolvane {

// The "informe" subcommand: writes one report page and its style sheet
// from the command line. `argumentos` are the words after the subcommand:
//
//   informe ventas      --strNombreArchivo=ventas.htm --Titulo="Ventas" [filters]
//   informe diferencias --strNombreArchivo=dif.htm --Estados=0,2 [filters]
//
// Options carry the names of the report parameters (--help lists them).
// The database is the session's main connection when the program connected
// it already, otherwise the embedded database named by --BaseDeDatos. The help and, once written,
// the page's path go to `salida`; messages to `errores`. Returns a CodigoSalida as int: kExito when
// the page and its style sheet were written (or --help), kErrorInterno when an error was reported
// while writing or the folder is missing, kUsoIncorrecto for a wrong command line or one that names
// no database, kSinConexion when the database could not be opened (a missing one is never made).
int EjecutarInforme(Sesion& sesion, std::span<const std::string> argumentos, std::ostream& salida,
                    std::ostream& errores);
int EjecutarInforme(Sesion& sesion, std::span<const std::string> argumentos);

}  // namespace tolvane

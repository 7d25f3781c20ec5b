#pragma once

#include <string>

#include "sesion/Sesion.h"

namespace tolvane {

// What a program hands the common start-up.
struct OpcionesDeInicio {
  // Read the connection from the INI file's connection section when both
  // `parametros` and the process command line are blank.
  bool usarIni = false;
  // The suite's parameter text; the process command line when empty.
  std::string parametros;
  // A connection string that wins over the parameters; for a server marked
  // "#" (Oracle) an empty one receives the composed Oracle connection string.
  std::string cadenaConexion;
};

// The suite's common start-up, run once by a program before anything else.
// In this order it publishes the application folder and the help file into
// the session's start-up values, reads the workstation section of
// "DU000du.INI", takes the connection data from the parameter text (the INI
// file's connection section when `usarIni` and the text is blank), opens the
// main connection, the statistics connection and the command time-out,
// writes the lookup catalogue when it is missing, loads the settings and
// records the access.
//
// The password comes from the "@Password" item, else from the environment
// (Credenciales.h: ClaveDelEntorno). Nobody is asked for a login.
//
// When the main connection cannot be opened the process ends: FinDelProceso
// with CodigoSalida::kSinConexion and a message without the password. Error
// 5 in a step is skipped; any other error ends the start-up silently and the
// caller goes on (so a catalogue that cannot be written leaves the settings
// unloaded and the access unrecorded). With the main connection already open
// the connection steps are skipped and the rest runs again on it.
void InicializarSistema(Sesion& sesion, OpcionesDeInicio& opciones);

}  // namespace tolvane

#pragma once

#include <cstdint>
#include <string>

namespace tolvane {

// The suite's common start-up, run once by the main window's load handler
// before anything else. In this order it publishes the application folder
// and the help file, reads the workstation section of "DU000du.INI", takes
// the connection data from `Parametros` (the process command line when that
// is empty; the INI file's connection section when both are blank and
// `UsarIni`), opens Cnn, the statistics connection CnnAux and the command
// time-out, writes the lookup catalogue when it is missing, loads the
// settings and records the access. See ModGlobal.h for what it publishes.
//
// The password comes from the "@Password" item, else from the environment
// (Credenciales.h: ClaveDelEntorno). For a server marked "#" (Oracle) an
// empty `CadenaConexion` receives the composed Oracle connection string;
// `Modo` goes to Cnn.Conectar unchanged.
//
// When Cnn cannot be opened the process ends: FinDelProceso with
// CodigoSalida::kSinConexion and a message without the password. Error 5 in
// a step is skipped; any other error ends the start-up silently and the
// caller goes on (so a catalogue that cannot be written leaves the settings
// unloaded and the access unrecorded). With Cnn already open the connection
// steps are skipped and the rest runs again on it.
void InicializarSistema(bool& UsarIni, std::string& Parametros, std::string& CadenaConexion,
                        std::int32_t& Modo);

}  // namespace tolvane

#pragma once

namespace tolvane {

// Installs the backend factory of the connection component (see
// InstalarFabricaMotor): a connection string, a server or an Oracle provider
// goes through ODBC (MotorOdbc, ComponerCadenaOdbc); a connection without
// them opens the embedded SQLite database it names.
void InstalarMotores();

}  // namespace tolvane

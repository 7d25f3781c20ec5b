#pragma once

namespace tolvane {

// Installs the backend factory of the connection component (see
// InstalarFabricaMotor): a connection without a server and without a
// connection string opens the embedded SQLite database it names; any other
// needs the server backend.
void InstalarMotores();

}  // namespace tolvane

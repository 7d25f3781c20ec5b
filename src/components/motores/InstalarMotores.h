#pragma once

#include <filesystem>
#include <string_view>

namespace tolvane {

// Installs the backend factory of the connection component (see
// InstalarFabricaMotor): a connection string, a server or an Oracle provider
// goes through ODBC (MotorOdbc, ComponerCadenaOdbc); a connection without
// them opens the embedded SQLite database it names.
void InstalarMotores();

// Makes the embedded station `nombre` names, with its schema, when missing
// (CrearEstacion of the embedded backend, whose headers stay out of the
// installed package); returns its file.
std::filesystem::path CrearEstacionEmbebida(std::string_view nombre);

}  // namespace tolvane

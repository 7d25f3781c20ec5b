#pragma once

#include <filesystem>
#include <string_view>

#include "components/conexion/Motor.h"
#include "components/conexion/TrazaSql.h"
#include "os/Plataforma.h"

namespace tolvane {

// The program's backends, for a connection (Enlace) or a session: a
// connection string, a server or an Oracle provider goes through ODBC
// (MotorOdbc, ComponerCadenaOdbc); a connection without them opens the
// embedded SQLite database it names.
FabricaMotor MotoresReales();

// Makes the embedded station `nombre` names on `sistema`, with its schema,
// when missing (CrearEstacion of the embedded backend, whose headers stay
// out of the installed package); returns its file. What it sends goes to
// `traza` when given.
std::filesystem::path CrearEstacionEmbebida(const Plataforma& sistema, std::string_view nombre,
                                            TrazaSql* traza = nullptr);

}  // namespace tolvane

#pragma once

#include <string>
#include <string_view>

#include "sesion/Sesion.h"

namespace tolvane {

// The lookup catalogue "consultas.qxt": records of 1202 bytes in
// Windows-1252, without header.
inline constexpr std::size_t kLargoRegistroConsulta = 1202;

struct ConsultaEstandar {
  std::string_view titulo;
  std::string_view tabla;
  std::string_view columnas;  // each column between "|"
};

// One record: title (100 bytes), table or view (100), columns (500), 500
// reserved blanks and CR LF; each text left-aligned, padded with blanks and
// cut to its field.
std::string RegistroConsulta(const ConsultaEstandar& consulta);

// Writes the eleven standard lookups into the file the session's
// consultas.Archivo names, each after the last complete record (a partial last record is
// overwritten). A file that does not exist yet is written under a temporary
// name and put in place only once complete, so a failed write leaves no
// half catalogue that later starts would take as written. Failures are
// raised to the caller.
void CrearArchivoConsultas(const Sesion& sesion);

}  // namespace tolvane

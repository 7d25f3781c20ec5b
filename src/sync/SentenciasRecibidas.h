#pragma once

#include <cstdint>
#include <string_view>

#include "components/dialecto/SentenciasPermitidas.h"

namespace tolvane {

// What a received transfer file may do, from TOLVANE_IMPORTAR: a
// comma-separated list of VERB:table items (SentenciasPermitidas::Leer);
// unset or blank, an INSERT into each of the two order views. Raises
// ErrorEjecucion naming the setting when its value is not such a list.
SentenciasPermitidas SentenciasDeImportacion();

// The largest received file that is read, in bytes, from TOLVANE_MAX_ARCHIVO
// (a whole number, optionally followed by K, M or G for KiB, MiB or GiB);
// 1 GiB when it is unset or not such a number.
std::uint64_t LargoMaximoDeArchivo();

// Checks every statement of the received file `contenido` (its bytes) with
// ClasificarSentencia before anything of it is applied, and refuses a
// statement longer than 1 MiB. Raises ErrorEjecucion for the first statement
// refused, naming its line, its verb and table, why, and at most 200
// characters of it; and, as LeerSentencias does, for a file that is no
// transfer file.
void ComprobarSentenciasRecibidas(std::string_view contenido,
                                  const SentenciasPermitidas& permitidas);

}  // namespace tolvane

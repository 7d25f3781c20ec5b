#pragma once

#include <optional>
#include <string_view>

#include "os/Cerrojo.h"
#include "os/Plataforma.h"

namespace tolvane {

// The lock of a transfer folder: one program at a time writes, marks,
// uploads or imports through it, so that a scheduled run and an operator's
// click, or two scheduled runs, never work on the same files or orders at
// once. The lock is the file "tolvane.lck" in the folder's state subfolder
// "TOLVANE" (made when missing), where a site script that takes the folder's
// files does not take it.
//
// While another program holds it, waits up to TOLVANE_ESPERA_TRANSFERENCIA
// seconds (60 when unset or not a number; 0 tries once), letting the window
// process its messages. nullopt when the wait ran out. Raises
// ErrorEjecucion when the lock file cannot be opened.
std::optional<Cerrojo> TomarCerrojoDeCarpeta(const Plataforma& sistema, std::string_view carpeta);

// The seconds TomarCerrojoDeCarpeta waits at most (TOLVANE_ESPERA_TRANSFERENCIA).
int EsperaPorCerrojo(const Plataforma& sistema);

}  // namespace tolvane

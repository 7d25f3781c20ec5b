/*
 * Shows errors on the default session's platform and hands the known secrets (SecretosConocidos)
 * to the error box. The shared instance is built on the first call to Utiles.
 */
#include "suite/clsUtiles.h"

#include "errors/InformarError.h"
#include "suite/OcultarCredenciales.h"
#include "suite/SesionPorDefecto.h"

namespace tolvane {

int clsUtiles::MostrarError(const ErrorEjecucion& error, std::string_view rutina) const {
  // The tolvane:: qualification reaches the free function, which this member's name would
  // otherwise hide.
  return tolvane::MostrarError(SesionPorDefecto().Sistema(), error, rutina, SecretosConocidos());
}

clsUtiles& Utiles() {
  static clsUtiles utiles;
  return utiles;
}

}  // namespace tolvane

/*
 * Writes one line to a transfer file, replacing or appending by flag, closes it, then lets pending
 * window messages run.
 */
#include "sync/CrearArchivo.h"

#include "os/Archivos.h"
#include "os/Plataforma.h"

namespace tolvane {

void CrearArchivo(const Plataforma& sistema, std::string_view Ruta, std::string_view Dato,
                  bool NoAgrega) {
  ArchivoSalida archivo(
      sistema, Ruta, NoAgrega ? ArchivoSalida::Modo::kReemplazar : ArchivoSalida::Modo::kAgregar);
  archivo.EscribirLinea(Dato);
  archivo.Cerrar();
  ProcesarEventos(sistema);
}

}  // namespace tolvane

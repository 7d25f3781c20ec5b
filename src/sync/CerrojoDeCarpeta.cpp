/*
 * Takes a transfer folder's lock by retrying a non-blocking attempt every 200 ms until a
 * steady-clock deadline, letting window messages run between tries; the wait length comes from the
 * environment.
 */
#include "sync/CerrojoDeCarpeta.h"

#include <chrono>
#include <string>

#include "base/Texto.h"
#include "base/Utilidades.h"
#include "os/Archivos.h"
#include "os/Plataforma.h"
#include "os/Procesos.h"
#include "sync/Ubicaciones.h"

namespace tolvane {
namespace {

constexpr int kEsperaPorDefecto = 60;
constexpr std::chrono::milliseconds kIntervalo{200};

}  // namespace

int EsperaPorCerrojo(const Plataforma& sistema) {
  return SegundosDeVariable(*sistema.ambiente, "TOLVANE_ESPERA_TRANSFERENCIA", kEsperaPorDefecto);
}

std::optional<Cerrojo> TomarCerrojoDeCarpeta(const Plataforma& sistema, std::string_view carpeta) {
  const std::string estado = AgregarBarra(carpeta) + std::string(ubicacion::kSubcarpetaEstado);
  // The state subfolder must exist before the lock file can be opened inside it.
  if (!ExisteCarpeta(sistema, estado)) CrearCarpeta(sistema, estado);
  const std::string ruta = AgregarBarra(estado) + "tolvane.lck";
  const auto limite =
      std::chrono::steady_clock::now() + std::chrono::seconds(EsperaPorCerrojo(sistema));
  for (;;) {
    if (std::optional<Cerrojo> cerrojo = Cerrojo::Intentar(sistema, ruta)) return cerrojo;
    // Checked after the attempt, so a wait of 0 seconds still tries once.
    if (std::chrono::steady_clock::now() >= limite) return std::nullopt;
    ProcesarEventos(sistema);
    Pausar(sistema, kIntervalo);
  }
}

}  // namespace tolvane

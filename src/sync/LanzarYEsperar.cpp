#include "sync/LanzarYEsperar.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "base/Trampa.h"
#include "os/Plataforma.h"
#include "os/Procesos.h"

namespace tolvane {
namespace {

// A script that ends at once is seen ending at once; one that runs longer
// is looked at less and less often, down to once a second.
constexpr std::chrono::milliseconds kPrimeraPausa{1};
constexpr std::chrono::milliseconds kIntervaloConsulta{1000};

}  // namespace

FinDeScript LanzarYEsperar(const Plataforma& sistema, std::string_view ruta,
                           const Cerrojo* cerrojo) {
  std::unique_ptr<ProcesoIniciado> proceso;
  Trampa paso(OmitirFallos());
  if (!paso([&] { proceso = IniciarPrograma(sistema, ruta, cerrojo); })) {
    return FinDeScript::NoIniciado(paso.UltimoError()->Descripcion());
  }
  for (std::chrono::milliseconds pausa = kPrimeraPausa;;
       pausa = std::min(2 * pausa, kIntervaloConsulta)) {
    const std::optional<int> codigo = proceso->Consultar();
    ProcesarEventos(sistema);
    if (codigo) return FinDeScript::Terminado(*codigo);
    Pausar(sistema, pausa);
  }
}

}  // namespace tolvane

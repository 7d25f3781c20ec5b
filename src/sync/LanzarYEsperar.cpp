#include "sync/LanzarYEsperar.h"

#include <chrono>
#include <memory>
#include <optional>

#include "errors/Trampa.h"
#include "os/Plataforma.h"
#include "os/Procesos.h"

namespace tolvane {
namespace {

constexpr std::chrono::milliseconds kIntervaloConsulta{1000};

}  // namespace

FinDeScript LanzarYEsperar(std::string_view ruta) {
  std::unique_ptr<ProcesoIniciado> proceso;
  Trampa paso(OmitirFallos());
  if (!paso([&] { proceso = IniciarPrograma(ruta); })) {
    return FinDeScript::NoIniciado(paso.UltimoError()->Descripcion());
  }
  std::optional<int> codigo;
  do {
    codigo = proceso->Consultar();
    ProcesarEventos();
    Pausar(kIntervaloConsulta);
  } while (!codigo);
  return FinDeScript::Terminado(*codigo);
}

}  // namespace tolvane

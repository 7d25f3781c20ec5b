#include "sync/CerrojoDeCarpeta.h"

#include <chrono>
#include <string>

#include "components/Texto.h"
#include "components/clsUtiles.h"
#include "os/Plataforma.h"
#include "os/Procesos.h"

namespace tolvane {
namespace {

constexpr int kEsperaPorDefecto = 60;
constexpr std::chrono::milliseconds kIntervalo{200};

}  // namespace

int EsperaPorCerrojo() {
  const std::optional<std::string> valor = Os().ambiente->Variable("TOLVANE_ESPERA_TRANSFERENCIA");
  if (!valor) return kEsperaPorDefecto;
  const std::string texto = Recortar(*valor);
  if (texto.empty() || texto.size() > 6 ||
      texto.find_first_not_of("0123456789") != std::string::npos) {
    return kEsperaPorDefecto;
  }
  return std::stoi(texto);
}

std::optional<Cerrojo> TomarCerrojoDeCarpeta(std::string_view carpeta) {
  const std::string ruta = Utiles().AgregarBarra(carpeta) + "tolvane.lck";
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(EsperaPorCerrojo());
  for (;;) {
    if (std::optional<Cerrojo> cerrojo = Cerrojo::Intentar(ruta)) return cerrojo;
    if (std::chrono::steady_clock::now() >= limite) return std::nullopt;
    ProcesarEventos();
    Pausar(kIntervalo);
  }
}

}  // namespace tolvane

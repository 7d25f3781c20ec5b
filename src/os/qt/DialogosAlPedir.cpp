#include "os/qt/DialogosAlPedir.h"

#include <chrono>

#include "os/Pantalla.h"
#include "os/qt/AplicacionQt.h"
#include "os/qt/DialogosQt.h"

namespace tolvane {
namespace {

constexpr int kEsperaAvisoPorDefecto = 60;

}  // namespace

int DialogosAlPedir::MostrarCaja(const std::string& texto, int estilo, const std::string& titulo) {
  if (!HayPantallaVisible()) return DialogosEnConsola()->Mostrar(texto, estilo, titulo);
  if (!desatendido_) {
    AplicacionQt();
    return DialogosQt().Mostrar(texto, estilo, titulo);
  }
  const int respuesta = DialogosEnConsola()->Mostrar(texto, estilo, titulo);
  const int segundos = SegundosDeVariable("TOLVANE_ESPERA_AVISO", kEsperaAvisoPorDefecto);
  if (segundos == 0) return respuesta;
  AplicacionQt();
  return DialogosQt(std::chrono::seconds(segundos)).Mostrar(texto, estilo, titulo);
}

}  // namespace tolvane

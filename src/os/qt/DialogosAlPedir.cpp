/*
 * Chooses for each box between the console and a Qt box, reading the display and the wait again
 * each time.
 */
#include "os/qt/DialogosAlPedir.h"

#include <chrono>

#include "os/Pantalla.h"
#include "os/qt/AplicacionQt.h"
#include "os/qt/DialogosQt.h"

namespace tolvane {
namespace {

constexpr int kEsperaAvisoPorDefecto = 60;

}  // namespace

DialogosAlPedir::DialogosAlPedir(const Plataforma& sistema, bool desatendido)
    : ambiente_(sistema.ambiente),
      consola_(DialogosEnConsola(sistema.nombreProducto)),
      desatendido_(desatendido) {}

int DialogosAlPedir::MostrarCaja(const std::string& texto, int estilo, const std::string& titulo) {
  if (!HayPantallaVisible(*ambiente_)) return consola_->Mostrar(texto, estilo, titulo);
  if (!desatendido_) {
    // Made before DialogosQt, which needs it.
    AplicacionQt();
    return DialogosQt().Mostrar(texto, estilo, titulo);
  }
  // Unattended: the console already answers as nobody would, so with a wait of 0 that answer is
  // final; otherwise a Qt box closing after that many seconds follows.
  const int respuesta = consola_->Mostrar(texto, estilo, titulo);
  const int segundos =
      SegundosDeVariable(*ambiente_, "TOLVANE_ESPERA_AVISO", kEsperaAvisoPorDefecto);
  if (segundos == 0) return respuesta;
  AplicacionQt();
  return DialogosQt(std::chrono::seconds(segundos)).Mostrar(texto, estilo, titulo);
}

}  // namespace tolvane

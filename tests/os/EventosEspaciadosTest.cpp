/*
 * Tests EventosEspaciados, which processes the window's pending messages at most once per
 * interval. The number of runs is counted through the fixture's eventos->veces. Without an event
 * source in the system, it does nothing.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "os/EventosEspaciados.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

class EventosEspaciadosPrueba : public prueba::PruebaConPlataforma {};

// The first Procesar always runs; with an hour interval, 1000 quick calls still count 1; a zero
// interval runs on every call.
TEST_F(EventosEspaciadosPrueba, LaVentanaProcesaSusMensajesComoMuchoUnaVezPorIntervalo) {
  static const struct {
    const char* nombre;
    std::chrono::milliseconds intervalo;
    int llamadas;
    int procesados;
  } casos[] = {
      {"la primera vez siempre", std::chrono::hours{1}, 1, 1},
      {"luego no antes del intervalo", std::chrono::hours{1}, 1000, 1},
      {"sin intervalo, cada vez", std::chrono::milliseconds{0}, 5, 5},
  };
  for (const auto& caso : casos) {
    // The cases share the fixture's counter, so it is reset before each one.
    eventos->veces = 0;
    // A fresh object per case gives each case its own first call.
    EventosEspaciados espaciados(sesion.Sistema(), caso.intervalo);
    for (int i = 0; i < caso.llamadas; ++i) espaciados.Procesar();
    EXPECT_EQ(eventos->veces, caso.procesados) << caso.nombre;
  }
}

TEST_F(EventosEspaciadosPrueba, SinVentanaNoHaceNada) {
  // Removes the system's event source, so Procesar has nothing to call.
  sesion.Sistema().eventos.reset();
  EventosEspaciados espaciados(sesion.Sistema());
  espaciados.Procesar();
  EXPECT_EQ(eventos->veces, 0);
}

}  // namespace
}  // namespace tolvane

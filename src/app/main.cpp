// tolvane-ventana: the whole program, the window among it. tolvane, which is
// what is started, becomes this one for the window and for a transfer whose
// message boxes someone at the screen must see. See README.md ("Running it").

#include <QApplication>
#include <memory>
#include <optional>

#include "app/CargaFrmTolvane.h"
#include "app/Despacho.h"
#include "app/FrmTolvane.h"
#include "app/Salida.h"
#include "app/VentanaOMotivo.h"
#include "app/desatendido/Programa.h"
#include "components/motores/MotoresReales.h"
#include "os/Pantalla.h"
#include "os/Plataforma.h"
#include "os/qt/AplicacionQt.h"
#include "os/qt/DialogosAlPedir.h"
#include "os/qt/DialogosQt.h"
#include "os/qt/EventosQt.h"
#include "startup/CodigoSalida.h"

namespace tolvane {
namespace {

// The window, shown until the operator closes it.
Salida MostrarVentana(Sesion& sesion) {
  QApplication& aplicacion = AplicacionQt();
  Plataforma& sistema = sesion.Sistema();
  sistema.dialogos = std::make_shared<DialogosQt>();
  sistema.eventos = std::make_shared<EventosQt>();
  FrmTolvane ventana(sesion);
  ventana.show();
  const int codigo = aplicacion.exec();
  sistema.dialogos = std::make_shared<DialogosAlPedir>(sistema);
  sistema.eventos.reset();
  return {codigo == 0 ? CodigoSalida::kExito : CodigoSalida::kErrorInterno, {}};
}

Salida Ventana(Sesion& sesion) {
  // A run started with a transfer word is unattended, whoever sees the screen.
  const bool desatendido =
      AccionDeLineaComandos(sesion.Sistema().lineaComandos) != Accion::kMostrarVentana;
  sesion.Sistema().dialogos = std::make_shared<DialogosAlPedir>(sesion.Sistema(), desatendido);
  return VentanaOMotivo(sesion, [&] {
    if (std::optional<Salida> salida =
            SalidaDeCarga(CargarFrmTolvane(sesion, HayPantalla(*sesion.Sistema().ambiente)))) {
      return *salida;
    }
    return MostrarVentana(sesion);
  });
}

}  // namespace
}  // namespace tolvane

int main(int argc, char** argv) {
  using namespace tolvane;
  RecordarArgumentos(argc, argv);
  // The run's session, on the process's platform, which the program hands
  // to everything it calls.
  Plataforma& sistema = Os();
  sistema.nombreProducto = NombreDelProducto();
  sistema.dialogos = std::make_shared<DialogosAlPedir>(sistema);
  Sesion sesion(sistema, MotoresReales());
  const VidaAplicacionQt vida;
  return Terminar(sesion,
                  [&] { return Programa(sesion, argc, argv, [&] { return Ventana(sesion); }); });
}

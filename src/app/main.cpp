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
#include "app/desatendido/Programa.h"
#include "components/motores/InstalarMotores.h"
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
Salida MostrarVentana() {
  QApplication& aplicacion = AplicacionQt();
  Os().dialogos = std::make_shared<DialogosQt>();
  Os().eventos = std::make_shared<EventosQt>();
  FrmTolvane ventana;
  ventana.show();
  const int codigo = aplicacion.exec();
  Os().dialogos = std::make_shared<DialogosAlPedir>();
  Os().eventos.reset();
  return {codigo == 0 ? CodigoSalida::kExito : CodigoSalida::kErrorInterno, {}};
}

Salida Ventana() {
  // A run started with a transfer word is unattended, whoever sees the screen.
  const bool desatendido = AccionDeLineaComandos(Os().lineaComandos) != Accion::kMostrarVentana;
  Os().dialogos = std::make_shared<DialogosAlPedir>(desatendido);
  if (std::optional<Salida> salida = SalidaDeCarga(CargarFrmTolvane(HayPantalla()))) return *salida;
  return MostrarVentana();
}

}  // namespace
}  // namespace tolvane

int main(int argc, char** argv) {
  using namespace tolvane;
  InstalarMotores();
  RecordarArgumentos(argc, argv);
  Os().dialogos = std::make_shared<DialogosAlPedir>();
  const VidaAplicacionQt vida;
  return Terminar([&] { return Programa(argc, argv, Ventana); });
}

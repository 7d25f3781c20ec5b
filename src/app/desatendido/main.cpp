// tolvane: the program the suite and a scheduler start. Its command line,
// an unattended transfer where no person can see a window (a scheduler,
// ssh), the subcommands and --help, run here without Qt's libraries, whose
// loading alone would cost such a run more than its whole start-up. The
// window, and a transfer whose message boxes someone at the screen must see,
// are the work of tolvane-ventana next to it, which this program then
// becomes, with the same arguments.

#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "app/CargaFrmTolvane.h"
#include "app/Despacho.h"
#include "app/Salida.h"
#include "app/desatendido/Programa.h"
#include "components/motores/MotoresReales.h"
#include "os/Pantalla.h"
#include "os/Plataforma.h"
#include "os/TextoDeErrno.h"
#include "startup/CodigoSalida.h"

namespace tolvane {
namespace {

constexpr std::string_view kVentana = "tolvane-ventana";

// Becomes tolvane-ventana; returns only when it cannot.
Salida SerVentana(const Sesion& sesion, char** argv) {
  const std::string ventana = (sesion.Sistema().carpetaEjecutable / kVentana).string();
  argv[0] = const_cast<char*>(ventana.c_str());
  ::execv(ventana.c_str(), argv);
  return {CodigoSalida::kErrorInterno,
          "no se pudo iniciar " + ventana + ": " + TextoDeErrno(errno)};
}

// The parameter text's load handler, unless a window is to be shown or
// someone at the screen is to see the transfer.
Salida ConParametros(Sesion& sesion, char** argv) {
  const bool ventana =
      AccionDeLineaComandos(sesion.Sistema().lineaComandos) == Accion::kMostrarVentana;
  const Ambiente& ambiente = *sesion.Sistema().ambiente;
  if (HayPantallaVisible(ambiente) || (ventana && HayPantalla(ambiente))) {
    return SerVentana(sesion, argv);
  }
  if (std::optional<Salida> salida =
          SalidaDeCarga(CargarFrmTolvane(sesion, HayPantalla(ambiente)))) {
    return *salida;
  }
  return SerVentana(sesion, argv);
}

}  // namespace
}  // namespace tolvane

int main(int argc, char** argv) {
  using namespace tolvane;
  // The run's session, on the process's platform, which the program hands
  // to everything it calls.
  Plataforma& sistema = Os();
  sistema.nombreProducto = NombreDelProducto();
  sistema.dialogos = DialogosEnConsola(sistema.nombreProducto);
  Sesion sesion(sistema, MotoresReales());
  return Terminar(sesion, [&] {
    return Programa(sesion, argc, argv, [&] { return ConParametros(sesion, argv); });
  });
}

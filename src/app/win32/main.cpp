// tolvane.exe: the whole program on Windows, the window and the message boxes
// on the Win32 API. One process does it all, so whoever starts it reads the
// exit code of the run itself. See README.md ("On Windows").

#include <windows.h>
// After windows.h, which they rely on:
#include <shellapi.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CargaFrmTolvane.h"
#include "app/Salida.h"
#include "app/VentanaOMotivo.h"
#include "app/desatendido/Programa.h"
#include "app/win32/FrmTolvaneWin32.h"
#include "components/motores/MotoresReales.h"
#include "os/Ancho.h"
#include "os/Pantalla.h"
#include "os/Plataforma.h"
#include "os/win32/DialogosWin32.h"
#include "os/win32/EventosWin32.h"
#include "startup/CodigoSalida.h"

namespace tolvane {
namespace {

// The window, shown until the operator closes it.
Salida MostrarVentana(Sesion& sesion) {
  sesion.Sistema().eventos = std::make_shared<EventosWin32>();
  FrmTolvaneWin32 ventana(sesion);
  const int codigo = ventana.Mostrar();
  sesion.Sistema().eventos.reset();
  return {codigo == 0 ? CodigoSalida::kExito : CodigoSalida::kErrorInterno, {}};
}

Salida Ventana(Sesion& sesion) {
  return VentanaOMotivo(sesion, [&] {
    if (std::optional<Salida> salida =
            SalidaDeCarga(CargarFrmTolvane(sesion, HayPantalla(*sesion.Sistema().ambiente)))) {
      return *salida;
    }
    return MostrarVentana(sesion);
  });
}

// The arguments as Windows holds them, in UTF-16, made UTF-8 (main's own
// argv is in the ANSI code page and loses what it cannot hold).
std::vector<std::string> Argumentos() {
  int cuantos = 0;
  wchar_t** anchos = CommandLineToArgvW(GetCommandLineW(), &cuantos);
  std::vector<std::string> argumentos;
  for (int i = 0; anchos != nullptr && i < cuantos; ++i) {
    argumentos.push_back(DesdeAncho(anchos[i]));
  }
  LocalFree(anchos);
  return argumentos;
}

}  // namespace
}  // namespace tolvane

int main() {
  using namespace tolvane;
  // What the program writes to the console is UTF-8.
  SetConsoleOutputCP(CP_UTF8);
  std::vector<std::string> argumentos = Argumentos();
  std::vector<char*> argv;
  for (std::string& argumento : argumentos) argv.push_back(argumento.data());
  argv.push_back(nullptr);
  // The run's session, on the process's platform, which the program hands
  // to everything it calls.
  Plataforma& sistema = Os();
  sistema.nombreProducto = NombreDelProducto();
  sistema.dialogos = std::make_shared<DialogosWin32>(sistema.nombreProducto);
  Sesion sesion(sistema, MotoresReales());
  return Terminar(sesion, [&] {
    return Programa(sesion, static_cast<int>(argumentos.size()), argv.data(),
                    [&] { return Ventana(sesion); });
  });
}

#include "app/desatendido/Programa.h"

#include <CLI/CLI.hpp>
#include <limits>
#include <string>
#include <vector>

#include "app/Despacho.h"
#include "components/clsConexion.h"
#include "components/sqlite/GeneradorEstacion.h"
#include "components/sqlite/UbicacionBase.h"
#include "errors/ErrorEjecucion.h"
#include "errors/Trampa.h"
#include "os/Plataforma.h"
#include "reports/EjecutarInforme.h"
#include "startup/CodigoSalida.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

constexpr const char* kPie = R"(
Without a subcommand the arguments are the suite's parameter text, for example
  tolvane "@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;"
@ParametroAdicional=ENVIAR exports the pending orders and ends, =Recibir imports
the received file and ends; otherwise the window opens (it needs a display).
An empty @Server names the embedded database $TOLVANE_DATOS/<DbName>.db.
The password is best given in a file only its owner can read
(TOLVANE_PASSWORD_FILE) or in TOLVANE_PASSWORD: an @Password item on the
command line can be seen by other users of the machine.

Exit codes: 0 done or nothing to do, 1 internal error, 2 wrong command line,
3 no display for the window, 4 cannot connect, 5 database error,
6 transfer file not written, or the received one not readable, too large
(TOLVANE_MAX_ARCHIVO), no transfer file, or holding a statement other than
those TOLVANE_IMPORTAR allows (an INSERT into each order view; nothing of the
file is applied), 7 no file received, 8 transfer script not started,
9 upload script failed, 10 another program kept the transfer folder busy
(TOLVANE_ESPERA_TRANSFERENCIA seconds, 60).)";

// The embedded station `base`, made when missing, with the generator's
// pending orders added.
Salida GenerarEstacion(const std::string& base, const OpcionesGenerador& opciones) {
  Cnn().BaseDeDatos = base;
  if (!Cnn().Conectar(false, 3, "", true, true)) {
    return {CodigoSalida::kSinConexion,
            "No se pudo abrir la estación \"" + base + "\": " + Cnn().UltimoError()};
  }
  Trampa paso(OmitirFallos());
  if (!paso([&] { GenerarPedidos(Cnn().conexion().MotorAbierto(), opciones); })) {
    return {CodigoSalida::kErrorBaseDatos,
            "No se generaron pedidos: " + paso.UltimoError()->Descripcion() +
                ". Si la estación ya tiene esos números, indique otro --primer-numero."};
  }
  return {CodigoSalida::kExito, "Se generaron " + std::to_string(opciones.pedidos) +
                                    " pedidos con " + std::to_string(opciones.lineasPorPedido) +
                                    " renglones cada uno en " + ArchivoDeBase(base).string() + "."};
}

}  // namespace

Salida Programa(int argc, char** argv, const std::function<Salida()>& conParametros) {
  CLI::App app("Moves sales orders between this station's database and the central site.",
               "tolvane");
  app.footer(kPie);
  // From the first word that is no option of its own on, the command line is
  // the suite's parameter text, taken as it stands.
  app.prefix_command();

  OpcionesGenerador generador;
  std::string base;
  CLI::App* generar = app.add_subcommand("generar-estacion",
                                         "Create or fill an embedded station with pending orders.");
  generar->add_option("--base", base, "database name ($TOLVANE_DATOS/<name>.db) or path")
      ->required();
  const auto alMenos = [](int minimo) {
    return CLI::Range(minimo, std::numeric_limits<int>::max());
  };
  generar->add_option("--pedidos", generador.pedidos, "number of orders")
      ->check(alMenos(1))
      ->capture_default_str();
  generar->add_option("--lineas", generador.lineasPorPedido, "lines per order")
      ->check(alMenos(0))
      ->capture_default_str();
  generar->add_option("--primer-numero", generador.primerNumero, "serial of the first order number")
      ->check(alMenos(1))
      ->capture_default_str();
  generar->add_option("--semilla", generador.semilla, "the same seed gives the same orders")
      ->capture_default_str();

  CLI::App* informe = app.add_subcommand("informe", "Write a report page (informe --help).");
  informe->prefix_command();
  informe->set_help_flag();

  // CLI11 takes the words last first.
  std::vector<std::string> palabras;
  for (int i = argc - 1; i > 0; --i) palabras.emplace_back(argv[i]);
  try {
    app.parse(palabras);
  } catch (const CLI::ParseError& error) {
    const int codigo = app.exit(error);
    return {codigo == 0 ? CodigoSalida::kExito : CodigoSalida::kUsoIncorrecto, {}};
  }

  if (generar->parsed()) return GenerarEstacion(base, generador);
  if (informe->parsed()) {
    const std::vector<std::string> argumentos = informe->remaining();
    switch (static_cast<SalidaInforme>(EjecutarInforme(argumentos))) {
      case SalidaInforme::kEscrito:
        return {CodigoSalida::kExito, {}};
      case SalidaInforme::kUso:
        return {CodigoSalida::kUsoIncorrecto, {}};
      case SalidaInforme::kFallo:
        break;
    }
    return {CodigoSalida::kErrorInterno, {}};
  }
  const std::vector<std::string> parametros = app.remaining();
  // The suite's parameter text starts with "@"; an option of this program
  // that CLI11 did not know is a mistake, not parameters.
  if (!parametros.empty() && parametros.front().starts_with("-")) {
    return {CodigoSalida::kUsoIncorrecto,
            "opción desconocida: " + parametros.front() + " (tolvane --help)"};
  }
  Os().lineaComandos = LineaDeComandos(parametros);
  return conParametros();
}

std::optional<Salida> SalidaDeCarga(Carga carga) {
  switch (carga) {
    case Carga::kSinPantalla:
      return Salida{CodigoSalida::kSinPantalla,
                    "No hay pantalla para mostrar la ventana (DISPLAY, WAYLAND_DISPLAY y "
                    "QT_QPA_PLATFORM sin valor). Para una transferencia desatendida indique "
                    "@ParametroAdicional=ENVIAR o @ParametroAdicional=Recibir."};
    case Carga::kTransferenciaRealizada:
      return SalidaDeTransferencia(UltimoResultado());
    case Carga::kMostrarVentana:
      break;
  }
  return std::nullopt;
}

}  // namespace tolvane

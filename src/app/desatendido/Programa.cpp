/*
 * Parses the command line with CLI11 into one of four subcommands or the suite's parameter text.
 * The subcommands are crear-estacion, generar-estacion, estado and informe. The code checks the
 * combinations CLI11 cannot express and then dispatches to the matching run. crear-estacion,
 * generar-estacion, informe and the transfers run inside Registrada and so get a journal line.
 * Help, version, usage errors, estado and the window path return without one. After dispatch every
 * branch passes through TerminarAvance and the quiet filter. SalidaDeCarga separately turns the
 * window's load outcome into an early end.
 */
#include "app/desatendido/Programa.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/Despacho.h"
#include "app/desatendido/Ejecuciones.h"
#include "app/programa/AvanceEnTerminal.h"
#include "base/ErrorEjecucion.h"
#include "base/Texto.h"
#include "base/Trampa.h"
#include "components/sqlite/GeneradorEstacion.h"
#include "components/sqlite/MotorSqlite.h"
#include "components/sqlite/UbicacionBase.h"
#include "os/Plataforma.h"
#include "reports/EjecutarInforme.h"
#include "startup/CodigoSalida.h"
#include "startup/LineaDeOrdenes.h"
#include "startup/ParametrosInicio.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

constexpr const char* kPie = R"(
Sin subcomando, los argumentos son el texto de parámetros de la suite, por ejemplo
  tolvane "@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;"
@ParametroAdicional=ENVIAR envía los pedidos pendientes y termina, =Recibir
importa el archivo recibido y termina; sin valor se abre la ventana (necesita
una pantalla). Con @Server vacío, @DbName es la base incrustada
$TOLVANE_DATOS/<DbName>.db, que debe existir: se crea con crear-estacion.
La contraseña va mejor en un archivo que solo su dueño puede leer
(TOLVANE_PASSWORD_FILE) o en TOLVANE_PASSWORD: un elemento @Password de la línea
de órdenes lo ven los demás usuarios de la máquina.

Códigos de salida: 0 hecho o nada que hacer, 1 error interno, 2 línea de órdenes
incorrecta, 3 sin pantalla para la ventana, 4 sin conexión (o la base no existe),
5 error de la base de datos, 6 archivo de pedidos no escrito, o el recibido
ilegible, demasiado grande (TOLVANE_MAX_ARCHIVO), sin forma de archivo de
pedidos o con una sentencia que TOLVANE_IMPORTAR no permite (un INSERT en cada
vista de pedidos; no se aplica nada del archivo, queda apartado en
C:\RECIBIR\PEDIDOS\RECHAZADOS), un enlace o una tubería en lugar de un archivo
de transferencia, o la carpeta de envío ocupada por el envío de otra base,
7 no se recibió archivo, 8 script de transferencia no iniciado, 9 el script
terminó con un código que no cuenta como éxito (TOLVANE_EXITO_SUBIR,
TOLVANE_EXITO_DESCARGAR: 0, o por ejemplo 0-7), 10 otro programa, o un script
que dejó uno matado, ocupaba la carpeta de transferencia
(TOLVANE_ESPERA_TRANSFERENCIA segundos, 60), 11 hecho, pero algunos pedidos
quedaron apartados (nombrados en el mensaje).
estado: 0 nada requiere atención; si no, 16 más la suma de 1 falló el último
envío o la última recepción, 2 una subida sin confirmar desde hace más de un
día, 4 un archivo recibido apartado, 8 algo que no se puede leer (un archivo
de las carpetas de transferencia que no es común, una línea de la bitácora),
32 una carpeta de transferencia ocupada en las últimas 3 ejecuciones o por más
de una hora (nombra los procesos que la ocupan), 64 ningún envío o recepción
completado en TOLVANE_ALERTA_HORAS horas (24; 0 nunca).

Cada ejecución agrega una línea a la bitácora $TOLVANE_DATOS/tolvane.jsonl.)";

// A whole number from `minimo` to `maximo`; what is wrong, in Spanish.
CLI::Validator EnteroEntre(long long minimo, long long maximo) {
  // The empty second argument leaves the validator without a description in the help.
  return CLI::Validator(
      [minimo, maximo](std::string& valor) -> std::string {
        // The 18-digit cap keeps std::stoll from overflowing, since 999,999,999,999,999,999 is
        // below the long long maximum. A leading sign, such as "-5", is refused as not a whole
        // number before the range is checked.
        if (valor.empty() || valor.size() > 18 ||
            valor.find_first_not_of("0123456789") != std::string::npos) {
          return "«" + valor + "» no es un número entero";
        }
        const long long numero = std::stoll(valor);
        // For example, "0" for --pedidos (minimum 1) gives "debe estar entre 1 y 2147483647".
        if (numero < minimo || numero > maximo) {
          return "debe estar entre " + std::to_string(minimo) + " y " + std::to_string(maximo);
        }
        return {};
      },
      "");
}

// Makes the embedded station `base` when it is missing: the one way a
// station comes into being, since opening one never makes it. Says in
// `existia` whether it was there already; returns the failure's message.
std::optional<std::string> CrearLaEstacion(const Enlace& cnn, const std::string& base,
                                           bool& existia) {
  // Failures inside the guarded call are trapped rather than thrown. A true result means the call
  // finished and the station exists.
  Trampa paso(OmitirFallos());
  if (paso([&] {
        std::error_code sinError;
        // The existence check comes before CrearEstacion; after it, the station would always seem
        // to have existed already.
        existia = std::filesystem::exists(ArchivoDeBase(cnn.Sistema(), base), sinError);
        CrearEstacion(cnn.Sistema(), base, cnn.Traza().get());
      })) {
    return std::nullopt;
  }
  // Only reached when the guarded call failed, which is when UltimoError holds the failure.
  return "No se pudo crear la estación \"" + base + "\": " + paso.UltimoError()->Descripcion();
}

Salida CrearEstacionVacia(const Enlace& cnn, const std::string& base) {
  bool existia = false;
  // A station that cannot be made ends the run as "no connection", code 4.
  if (auto error = CrearLaEstacion(cnn, base, existia)) return {CodigoSalida::kSinConexion, *error};
  return {CodigoSalida::kExito,
          (existia ? "La estación ya existía en " : "Se creó la estación en ") +
              ArchivoDeBase(cnn.Sistema(), base).string() + "."};
}

// The embedded station `base`, made when missing, with the generator's
// pending orders added.
Salida GenerarEstacion(Enlace& cnn, const std::string& base, const OpcionesGenerador& opciones) {
  bool existia = false;
  if (auto error = CrearLaEstacion(cnn, base, existia)) return {CodigoSalida::kSinConexion, *error};
  // Setting the database before Conectar opens the new station. Registrada reads this field after
  // the body ends, so the journal names the station too.
  cnn.BaseDeDatos = base;
  if (!cnn.Conectar()) {
    return {CodigoSalida::kSinConexion,
            "No se pudo abrir la estación \"" + base + "\": " + cnn.UltimoError()};
  }
  Trampa paso(OmitirFallos());
  // A failed generation leaves the station in place and ends with the database-error code, 5. The
  // most likely cause the hint names is order numbers that are already taken.
  if (!paso([&] { GenerarPedidos(cnn.conexion().MotorAbierto(), opciones); })) {
    return {CodigoSalida::kErrorBaseDatos,
            "No se generaron pedidos: " + paso.UltimoError()->Descripcion() +
                ". Si la estación ya tiene esos números, indique otro --primer-numero."};
  }
  // One order takes the singular verb and drops " cada uno". With --pedidos 1, the message reads
  // "Se generó" plus one order with its lines.
  return {CodigoSalida::kExito, "Se " +
                                    std::string(opciones.pedidos == 1 ? "generó " : "generaron ") +
                                    Cantidad(opciones.pedidos, "pedido", "pedidos") + " con " +
                                    Cantidad(opciones.lineasPorPedido, "renglón", "renglones") +
                                    (opciones.pedidos == 1 ? "" : " cada uno") + " en " +
                                    ArchivoDeBase(cnn.Sistema(), base).string() + "."};
}

Salida Informe(Sesion& sesion, const std::vector<std::string>& argumentos) {
  // The report's own integer result becomes the exit code, with no message of its own.
  return {static_cast<CodigoSalida>(EjecutarInforme(sesion, argumentos)), {}};
}

}  // namespace

// The version comes from the TOLVANE_VERSION macro fixed at build time.
std::string NombreDelProducto() {
  return std::string("tolvane ") + TOLVANE_VERSION;
}

// `conParametros` is the body that runs when the parameter text asks for a transfer or the window.
// Only the transfer case is journaled.
Salida Programa(Sesion& sesion, int argc, char** argv,
                const std::function<Salida()>& conParametros) {
  Plataforma& sistema = sesion.Sistema();
  CLI::App app("Pasa los pedidos de venta entre la base de esta estación y la central.", "tolvane");
  EnCastellano(app);
  app.footer(kPie);
  // From the first word that is no option of its own on, the command line is
  // the suite's parameter text, taken as it stands.
  app.prefix_command();
  // --version is also caught as CLI::CallForVersion below, which prints the same text and exits
  // with success.
  app.set_version_flag("--version", std::string("tolvane ") + TOLVANE_VERSION,
                       "muestra la versión y termina");
  bool silencio = false;
  bool simular = false;
  std::string destino;
  app.add_flag("-q,--quiet", silencio, "nada en la salida estándar cuando la ejecución sale bien");
  app.add_flag("-n,--simular", simular,
               "vista previa de la transferencia: el envío escribe su archivo en la salida "
               "estándar (o en --archivo) y no marca nada; la recepción aplica el archivo "
               "recibido y lo deshace; no se ejecuta ningún script ni cambia nada");
  app.add_option("--archivo", destino, "con --simular en un envío: dónde escribir el archivo")
      ->type_name("RUTA");

  // Both subcommands write to the one `base` string.
  constexpr const char* kBase = "nombre de la base ($TOLVANE_DATOS/<nombre>.db) o ruta";
  std::string base;
  CLI::App* crear = app.add_subcommand(
      "crear-estacion", "Crea una estación incrustada vacía; una que ya existe queda como está.");
  crear->add_option("--base", base, kBase)->required()->type_name("NOMBRE");

  OpcionesGenerador generador;
  CLI::App* generar = app.add_subcommand(
      "generar-estacion", "Crea una estación incrustada si falta y le agrega pedidos pendientes.");
  generar->add_option("--base", base, kBase)->required()->type_name("NOMBRE");
  const long long kMaximo = std::numeric_limits<int>::max();
  // capture_default_str shows each field's starting value as the default in the help.
  generar->add_option("--pedidos", generador.pedidos, "cantidad de pedidos")
      ->check(EnteroEntre(1, kMaximo))
      ->capture_default_str();
  generar->add_option("--lineas", generador.lineasPorPedido, "renglones por pedido")
      ->check(EnteroEntre(0, kMaximo))
      ->capture_default_str();
  generar
      ->add_option("--primer-numero", generador.primerNumero, "número de serie del primer pedido")
      ->check(EnteroEntre(1, kMaximo))
      ->capture_default_str();
  // The seed may be 0, unlike the counts that start at 1.
  generar->add_option("--semilla", generador.semilla, "la misma semilla da los mismos pedidos")
      ->check(EnteroEntre(0, std::numeric_limits<long long>::max()))
      ->capture_default_str();

  bool json = false;
  CLI::App* estado = app.add_subcommand(
      "estado",
      "Muestra los pedidos pendientes, los archivos en espera y las últimas ejecuciones "
      "de la estación (estado [--json] \"@Server=;@DbName=VENTAS;...\").");
  estado->add_flag("--json", json, "un objeto JSON, para la supervisión");
  // Everything after estado's first word stays in its remaining list, including a --json written
  // after the parameters. That is why it is filtered out by hand below.
  estado->prefix_command();

  CLI::App* informe =
      app.add_subcommand("informe", "Escribe una página de informe (informe --help).");
  informe->prefix_command();
  // With the help flag removed, "informe --help" reaches EjecutarInforme unparsed.
  informe->set_help_flag();
  SubcomandosEnCastellano(app);

  // argc of 1 means the program name alone. Usage goes to standard error with code 2.
  if (argc < 2) {
    // Nothing asked: the usage, rather than a window without a database.
    std::cerr << app.help();
    return {CodigoSalida::kUsoIncorrecto, {}};
  }
  // CLI11 takes the words last first.
  std::vector<std::string> palabras;
  // Starting at the last argument and stopping before index 0 leaves out the program's own name.
  for (int i = argc - 1; i > 0; --i) palabras.emplace_back(argv[i]);
  try {
    app.parse(palabras);
  } catch (const CLI::CallForHelp&) {
    // Help asked for goes to standard output and counts as success. Parse errors go to ErrorDeUso
    // instead.
    std::cout << app.help();
    return {CodigoSalida::kExito, {}};
  } catch (const CLI::CallForVersion&) {
    std::cout << "tolvane " << TOLVANE_VERSION << '\n';
    return {CodigoSalida::kExito, {}};
  } catch (const CLI::ParseError& error) {
    return {CodigoSalida::kUsoIncorrecto, ErrorDeUso(error, app, "tolvane --help")};
  }

#ifndef _WIN32  // on Windows the suite's drives are the system's own
  // Without HOME or TOLVANE_RAIZ the suite's drive paths cannot be resolved, so nothing else is
  // tried.
  if (sistema.raiz.empty()) {
    return {CodigoSalida::kUsoIncorrecto,
            "no se sabe dónde están las unidades de la suite: HOME y TOLVANE_RAIZ no tienen "
            "valor. Indique la carpeta en TOLVANE_RAIZ."};
  }
#endif
  // Leftover words after crear-estacion's or generar-estacion's options are refused, joined with
  // spaces. For example, "generar-estacion --base V extra" gives "sobra: extra (tolvane --help)".
  for (const CLI::App* propio : {crear, generar}) {
    if (!propio->parsed() || propio->remaining().empty()) continue;
    std::string sobra;
    for (const std::string& palabra : propio->remaining())
      sobra += (sobra.empty() ? "" : " ") + palabra;
    return {CodigoSalida::kUsoIncorrecto, "sobra: " + sobra + " (tolvane --help)"};
  }
  // The immediately called lambda lets every branch return early and still reach the progress
  // cleanup and the quiet filter below.
  const Salida salida = [&]() -> Salida {
    if (crear->parsed()) {
      // Neither a simulation nor a transfer, so no transfer figures are noted.
      return Registrada(sesion, "crear-estacion", false, false, [&] {
        // The journal names a run's station by the connection's database.
        sesion.Principal().BaseDeDatos = base;
        return CrearEstacionVacia(sesion.Principal(), base);
      });
    }
    if (generar->parsed()) {
      return Registrada(sesion, "generar-estacion", false, false,
                        [&] { return GenerarEstacion(sesion.Principal(), base, generador); });
    }
    if (informe->parsed()) {
      return Registrada(sesion, "informe", false, false,
                        [&] { return Informe(sesion, informe->remaining()); });
    }
    // estado is not journaled; it only reads the station.
    if (estado->parsed()) {
      std::vector<std::string> parametros = estado->remaining();
      std::erase_if(parametros, [&](const std::string& palabra) {
        // The assignment inside the condition sets `json` and yields true, so each "--json" word
        // is both recorded and erased.
        return palabra == "--json" && (json = true);
      });
      if (parametros.empty()) {
        return {CodigoSalida::kUsoIncorrecto,
                "estado necesita el texto de parámetros de la estación, por ejemplo tolvane "
                "estado \"@Server=;@DbName=VENTAS;@Usuario=vendedor1;\" (tolvane --help)"};
      }
      for (const std::string& palabra : parametros) {
        // After the filter only @Clave=valor items may remain. Any other word is refused before
        // the station is opened.
        if (!Recortar(palabra).starts_with("@")) {
          return {CodigoSalida::kUsoIncorrecto, "sobra: " + palabra + " (tolvane estado --help)"};
        }
      }
      // Estado reads the station from the command line stored here, not from argv.
      sistema.lineaComandos = LineaDeComandos(parametros);
      return Estado(sesion, json);
    }
    const std::vector<std::string> parametros = app.remaining();
    // The suite's parameter text starts with its first "@" item; an option
    // this program does not know, or a stray word, is a mistake: joined to the
    // text it could still select a transfer.
    const std::string primera = parametros.empty() ? std::string() : Recortar(parametros.front());
    // A first word starting with "-" is reported as an unknown option rather than joined to the
    // parameter text.
    if (primera.starts_with("-")) {
      return {CodigoSalida::kUsoIncorrecto,
              "opción desconocida: " + parametros.front() + " (tolvane --help)"};
    }
    if (!primera.starts_with("@")) {
      return {CodigoSalida::kUsoIncorrecto,
              "«" + parametros.front() +
                  "» no es un subcomando ni un elemento @Clave=valor del texto de parámetros "
                  "(tolvane --help)"};
    }
    // From here on the session's command line is the rebuilt parameter text, so every later step
    // reads the same text.
    sistema.lineaComandos = LineaDeComandos(parametros);
    // A word of @ParametroAdicional that selects no transfer would open the
    // window, which a scheduler started for a transfer would wait on for good.
    const std::string adicional = LeerParametros(sistema.lineaComandos).ParametroAdicional;
    // For example, @ParametroAdicional=SUBIR selects no transfer and is refused with code 2
    // instead of opening a window.
    if (!adicional.empty() &&
        AccionDeLineaComandos(sistema.lineaComandos) == Accion::kMostrarVentana) {
      return {CodigoSalida::kUsoIncorrecto, "@ParametroAdicional=" + adicional +
                                                " no es ENVIAR ni Recibir; sin valor se abre la "
                                                "ventana (tolvane --help)"};
    }
    const Accion accion = AccionDeLineaComandos(sistema.lineaComandos);
    // --simular and --archivo both need a selected transfer.
    if ((simular || !destino.empty()) && accion == Accion::kMostrarVentana) {
      return {CodigoSalida::kUsoIncorrecto,
              "--simular necesita una transferencia: @ParametroAdicional=ENVIAR o =Recibir "
              "(tolvane --help)"};
    }
    // --archivo is refused without --simular and with an import.
    if (!destino.empty() && (!simular || accion != Accion::kEnviar)) {
      return {CodigoSalida::kUsoIncorrecto,
              "--archivo va con --simular en un envío (tolvane --help)"};
    }
    // The window path gets neither terminal progress nor a journal line here.
    if (accion == Accion::kMostrarVentana) return conParametros();
    // Progress is shown on the terminal only when the run is not quiet.
    if (!silencio) sesion.avance = AvanceEnTerminal();
    const std::string operacion = accion == Accion::kEnviar ? "enviar" : "recibir";
    if (simular) {
      // A preview is journaled as a simulation, with the figures of the transfer it previewed.
      return Registrada(sesion, operacion, true, true,
                        [&] { return Simular(sesion, accion, destino, silencio); });
    }
    // A real transfer runs the caller's body inside the journal, noting what the transfer moved.
    return Registrada(sesion, operacion, false, true, conParametros);
  }();
  TerminarAvance(sesion.avance.get());
  // Quiet: a scheduler mails what a run prints, and only a failure should.
  if (silencio && salida.codigo == CodigoSalida::kExito) return {salida.codigo, {}};
  return salida;
}

// Gives an early end for a load that needs no window: no screen, with code 3, or a transfer
// already done. It gives nullopt when the window should be shown, and for any Carga value the
// switch does not name.
std::optional<Salida> SalidaDeCarga(const CargaRealizada& carga) {
  switch (carga.carga) {
    case Carga::kSinPantalla:
      return Salida{CodigoSalida::kSinPantalla,
                    "No hay pantalla para mostrar la ventana (DISPLAY, WAYLAND_DISPLAY y "
                    "QT_QPA_PLATFORM sin valor). Para una transferencia desatendida indique "
                    "@ParametroAdicional=ENVIAR o @ParametroAdicional=Recibir."};
    case Carga::kTransferenciaRealizada:
      return SalidaDeTransferencia(carga.transferencia);
    case Carga::kMostrarVentana:
      break;
  }
  return std::nullopt;
}

}  // namespace tolvane

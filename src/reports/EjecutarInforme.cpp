/*
 * Parses the "informe" command line into one Parametros, then connects, checks the page's folder,
 * writes the style sheet and has the chosen report write the page. EjecutarInforme builds a CLI11
 * app with two subcommands whose options are bound to the same Parametros. Escribir runs the steps
 * in that order and returns the CodigoSalida of the first step that fails. While the report is
 * written, the session's dialogs are swapped for a counting wrapper that still shows every
 * message. Any message shown turns the result into kErrorInterno, and the page's path is printed
 * only on success.
 */
#include "reports/EjecutarInforme.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

#include "os/Archivos.h"
#include "os/Plataforma.h"
#include "os/Rutas.h"
#include "reports/InformeDiferencias.h"
#include "reports/InformeVentas.h"
#include "reports/MarcoPagina.h"
#include "startup/CodigoSalida.h"
#include "startup/LineaDeOrdenes.h"

namespace tolvane {
namespace {

// The parameters as the command line gives them.
struct Parametros {
  std::string strNombreArchivo;
  std::string Titulo;
  std::string Subtitulo;
  std::string Fecha_Desde;
  std::string Fecha_Hasta;
  std::string Cuenta_Desde;
  std::string Cuenta_Hasta;
  std::string NombreLike;
  std::string Tc_Origen;
  std::string Suc_Origen;
  std::string Numero_Origen;
  std::string Letra_Origen;
  // Split at commas; only the differences report's filters receive it.
  std::vector<std::string> Estados;
  std::string Usuario;
  bool ConDetalle = false;
  std::string Vendedor;
  // Empty means the page's own folder, as chosen in Escribir.
  std::string strDirectorio;
  std::string BaseDeDatos;
};

// Passes every message box on and counts them: the report classes report
// their failures to the operator and return normally, and the exit code
// must still tell a script that the page is incomplete.
class DialogosContados final : public Dialogos {
 public:
  // `real` may be null; every box then answers kAbortar without being shown.
  explicit DialogosContados(std::shared_ptr<Dialogos> real) : real_(std::move(real)) {}
  int veces = 0;

 private:
  int MostrarCaja(const std::string& texto, int estilo, const std::string& titulo) override {
    // Counted before it is passed on, so a box counts whatever the operator answers.
    ++veces;
    return real_ ? real_->Mostrar(texto, estilo, titulo) : msgbox::kAbortar;
  }
  std::shared_ptr<Dialogos> real_;
};

// Both subcommands register these same options against the same Parametros, so the fields end up
// holding the values given to whichever subcommand was parsed.
void OpcionesComunes(CLI::App& informe, Parametros& p) {
  informe.add_option("--strNombreArchivo", p.strNombreArchivo, "ruta del archivo de la página")
      ->required();
  informe.add_option("--Titulo", p.Titulo, "texto del título");
  informe.add_option("--Subtitulo", p.Subtitulo, "se acepta, no se usa");
  informe.add_option("--Fecha_Desde", p.Fecha_Desde, "fecha inicial, como la escribe la base");
  informe.add_option("--Fecha_Hasta", p.Fecha_Hasta, "fecha final");
  informe.add_option("--Cuenta_Desde", p.Cuenta_Desde, "cuenta inicial");
  informe.add_option("--Cuenta_Hasta", p.Cuenta_Hasta, "cuenta final");
  informe.add_option("--NombreLike", p.NombreLike, "nombre, exacto o con comodines * o %");
  informe.add_option("--Tc_Origen", p.Tc_Origen, "tipo de comprobante");
  informe.add_option("--Suc_Origen", p.Suc_Origen, "sucursal del número de comprobante");
  informe.add_option("--Numero_Origen", p.Numero_Origen, "número de serie del comprobante");
  informe.add_option("--Letra_Origen", p.Letra_Origen, "letra del número de comprobante");
  informe.add_option("--strDirectorio", p.strDirectorio,
                     "carpeta de la hoja de estilo (la de la página si falta)");
  informe.add_option("--BaseDeDatos", p.BaseDeDatos,
                     "base de la estación incrustada que se lee, si el programa no está conectado");
}

// The folder of a page path, as the suite writes paths.
std::string CarpetaDe(const std::string& ruta) {
  // Both separators are accepted. For example, "C:\x\p.htm" gives "C:\x", "/p.htm" gives "/" (the
  // barra == 0 case keeps the root) and "p.htm" gives ".".
  const std::size_t barra = ruta.find_last_of("\\/");
  if (barra == std::string::npos) return ".";
  return barra == 0 ? ruta.substr(0, 1) : ruta.substr(0, barra);
}

// The session's dialogs replaced by `dialogos` for the object's lifetime.
class DialogosEnLugar {
 public:
  // std::exchange installs the new dialogs and keeps the old ones in one step. The destructor puts
  // the old ones back on every way out of the scope, exceptions included. Copying is deleted so
  // that the restore happens once.
  DialogosEnLugar(Plataforma& sistema, std::shared_ptr<Dialogos> dialogos)
      : sistema_(sistema), anteriores_(std::exchange(sistema.dialogos, std::move(dialogos))) {}
  ~DialogosEnLugar() { sistema_.dialogos = std::move(anteriores_); }
  DialogosEnLugar(const DialogosEnLugar&) = delete;
  DialogosEnLugar& operator=(const DialogosEnLugar&) = delete;

 private:
  Plataforma& sistema_;
  std::shared_ptr<Dialogos> anteriores_;
};

// kExito once connected; otherwise why not.
CodigoSalida Conectar(Enlace& cnn, const Parametros& p, std::ostream& errores) {
  // An existing connection wins: --BaseDeDatos is then not read at all.
  if (cnn.Conectado()) return CodigoSalida::kExito;
  if (p.BaseDeDatos.empty()) {
    errores << "tolvane informe: falta la base de datos: indique --BaseDeDatos "
               "(tolvane informe --help)\n";
    return CodigoSalida::kUsoIncorrecto;
  }
  // The name must be set before Conectar, which opens the database by this field.
  cnn.BaseDeDatos = p.BaseDeDatos;
  if (!cnn.Conectar()) {
    errores << "tolvane informe: no se pudo abrir la base de datos \"" << p.BaseDeDatos
            << "\": " << cnn.UltimoError() << '\n';
    return CodigoSalida::kSinConexion;
  }
  return CodigoSalida::kExito;
}

CodigoSalida Escribir(Sesion& sesion, bool esVentas, const Parametros& p, std::ostream& salida,
                      std::ostream& errores) {
  if (const CodigoSalida conexion = Conectar(sesion.Principal(), p, errores);
      conexion != CodigoSalida::kExito) {
    return conexion;
  }
  // Said before the style sheet, which would otherwise be the file named.
  const std::string deLaPagina = CarpetaDe(p.strNombreArchivo);
  if (!ExisteCarpeta(sesion.Sistema(), deLaPagina)) {
    errores << "tolvane informe: no existe la carpeta de la página, "
            << NombreDeRuta(sesion.Sistema(), deLaPagina) << '\n';
    return CodigoSalida::kErrorInterno;
  }
  // --strDirectorio overrides the folder, and only the page's folder is checked for existence
  // above. A missing override folder surfaces as an ErrorEjecucion from EscribirHojaEstilo.
  const std::string carpeta = p.strDirectorio.empty() ? deLaPagina : p.strDirectorio;
  try {
    // The sheet kind follows the report: only the sales sheet keeps the grey class for cancelled
    // rows.
    EscribirHojaEstilo(sesion.Sistema(), carpeta,
                       esVentas ? HojaEstilo::kConFilaAnulada : HojaEstilo::kSinFilaAnulada);
  } catch (const ErrorEjecucion& error) {
    errores << "tolvane informe: " << kHojaEstilo << ": " << error.Descripcion() << '\n';
    return CodigoSalida::kErrorInterno;
  }

  // The wrapper holds the dialogs in place before the swap, so messages still reach the operator.
  auto dialogos = std::make_shared<DialogosContados>(sesion.Sistema().dialogos);
  const DialogosEnLugar contados(sesion.Sistema(), dialogos);
  if (esVentas) {
    const FiltrosComprobantes filtros{
        p.Fecha_Desde, p.Fecha_Hasta,   p.Cuenta_Desde, p.Cuenta_Hasta, p.NombreLike, p.Tc_Origen,
        p.Suc_Origen,  p.Numero_Origen, p.Letra_Origen, p.Usuario,      p.Vendedor};
    EscribirInformeVentas(sesion, Valor(p.strNombreArchivo), Valor(p.Titulo), filtros,
                          p.ConDetalle);
  } else {
    const FiltrosDiferencias filtros{p.Fecha_Desde,  p.Fecha_Hasta, p.Cuenta_Desde, p.Cuenta_Hasta,
                                     p.NombreLike,   p.Tc_Origen,   p.Suc_Origen,   p.Numero_Origen,
                                     p.Letra_Origen, p.Estados};
    EscribirInformeDiferencias(sesion, Valor(p.strNombreArchivo), Valor(p.Titulo), filtros);
  }
  // Any box shown during the report, even one whose retry then succeeded, makes the result
  // kErrorInterno and suppresses the path on `salida`.
  if (dialogos->veces > 0) return CodigoSalida::kErrorInterno;
  salida << p.strNombreArchivo << '\n';
  return CodigoSalida::kExito;
}

}  // namespace

int EjecutarInforme(Sesion& sesion, std::span<const std::string> argumentos, std::ostream& salida,
                    std::ostream& errores) {
  Parametros p;
  CLI::App app{"Escribe una página de informe HTML y su hoja de estilo Style_CtrlDIFF.css.",
               "tolvane informe"};
  EnCastellano(app);
  // Exactly one subcommand is required, so after parsing either `ventas` or `diferencias` is the
  // parsed one.
  app.require_subcommand(1);
  CLI::App* ventas = app.add_subcommand("ventas", "comprobantes de venta (clsConsCptesVtas)")
                         ->alias("clsConsCptesVtas");
  CLI::App* diferencias =
      app.add_subcommand("diferencias", "diferencias sin conciliar (clsCtrlDiff_HTM)")
          ->alias("clsCtrlDiff_HTM");
  OpcionesComunes(*ventas, p);
  // Accepted so that a shared command line parses, but Escribir passes Estados only to the
  // differences filters.
  ventas->add_option("--Estados", p.Estados, "se acepta, no se usa")->delimiter(',');
  ventas->add_option("--Usuario", p.Usuario, "usuario, exacto o con comodines * o %");
  ventas->add_flag("--ConDetalle", p.ConDetalle, "agrega los renglones de los comprobantes");
  ventas->add_option("--Vendedor", p.Vendedor, "código de vendedor");
  OpcionesComunes(*diferencias, p);
  diferencias
      ->add_option("--Estados", p.Estados,
                   "estados de los asientos, por ejemplo 0,2 (todos si falta)")
      ->delimiter(',');

  SubcomandosEnCastellano(app);

  // CLI11 takes the words last first.
  std::vector<std::string> palabras(argumentos.rbegin(), argumentos.rend());
  try {
    app.parse(palabras);
  } catch (const CLI::CallForHelp&) {
    salida << app.help();
    return static_cast<int>(CodigoSalida::kExito);
  } catch (const CLI::ParseError& error) {
    errores << "tolvane informe: " << ErrorDeUso(error, app, "tolvane informe --help") << '\n';
    return static_cast<int>(CodigoSalida::kUsoIncorrecto);
  }
  // `ventas->parsed()` false means `diferencias`, because exactly one subcommand is required.
  return static_cast<int>(Escribir(sesion, ventas->parsed(), p, salida, errores));
}

// The same as the overload above, with the console's output and error streams.
int EjecutarInforme(Sesion& sesion, std::span<const std::string> argumentos) {
  return EjecutarInforme(sesion, argumentos, std::cout, std::cerr);
}

}  // namespace tolvane

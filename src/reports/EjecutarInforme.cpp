#include "reports/EjecutarInforme.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <vector>

#include "components/clsConexion.h"
#include "os/Plataforma.h"
#include "reports/MarcoPagina.h"
#include "reports/clsConsCptesVtas.h"
#include "reports/clsCtrlDiff_HTM.h"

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
  std::vector<std::string> Estados;
  std::string Usuario;
  bool ConDetalle = false;
  std::string Vendedor;
  std::string strDirectorio;
  std::string BaseDeDatos;
};

// Passes every message box on and counts them: the report classes report
// their failures to the operator and return normally, and the exit code
// must still tell a script that the page is incomplete.
class DialogosContados final : public Dialogos {
 public:
  explicit DialogosContados(std::shared_ptr<Dialogos> real) : real_(std::move(real)) {}
  int Mostrar(const std::string& texto, int estilo, const std::string& titulo) override {
    ++veces;
    return real_ ? real_->Mostrar(texto, estilo, titulo) : msgbox::kAbortar;
  }
  int veces = 0;

 private:
  std::shared_ptr<Dialogos> real_;
};

void OpcionesComunes(CLI::App& informe, Parametros& p) {
  informe.add_option("--strNombreArchivo", p.strNombreArchivo, "path of the page file")->required();
  informe.add_option("--Titulo", p.Titulo, "text of the title banner");
  informe.add_option("--Subtitulo", p.Subtitulo, "accepted, not used");
  informe.add_option("--Fecha_Desde", p.Fecha_Desde, "lowest date, as the database writes it");
  informe.add_option("--Fecha_Hasta", p.Fecha_Hasta, "highest date");
  informe.add_option("--Cuenta_Desde", p.Cuenta_Desde, "lowest account code");
  informe.add_option("--Cuenta_Hasta", p.Cuenta_Hasta, "highest account code");
  informe.add_option("--NombreLike", p.NombreLike, "name, exact or with * or % wildcards");
  informe.add_option("--Tc_Origen", p.Tc_Origen, "voucher type");
  informe.add_option("--Suc_Origen", p.Suc_Origen, "branch part of the voucher number");
  informe.add_option("--Numero_Origen", p.Numero_Origen, "serial part of the voucher number");
  informe.add_option("--Letra_Origen", p.Letra_Origen, "letter part of the voucher number");
  informe.add_option("--strDirectorio", p.strDirectorio,
                     "folder of the style sheet (default: the page's folder)");
  informe.add_option("--BaseDeDatos", p.BaseDeDatos,
                     "embedded station database to read, when the program is not connected");
}

// The folder of a page path, as the suite writes paths.
std::string CarpetaDe(const std::string& ruta) {
  const std::size_t barra = ruta.find_last_of("\\/");
  if (barra == std::string::npos) return ".";
  return barra == 0 ? ruta.substr(0, 1) : ruta.substr(0, barra);
}

bool Conectar(const Parametros& p, std::ostream& errores) {
  if (Cnn().Conectado()) return true;
  if (p.BaseDeDatos.empty()) {
    errores << "tolvane informe: no database: give --BaseDeDatos\n";
    return false;
  }
  Cnn().BaseDeDatos = p.BaseDeDatos;
  if (!Cnn().Conectar(false, 3, "", true, true)) {
    errores << "tolvane informe: cannot open the database " << p.BaseDeDatos << ": "
            << Cnn().UltimoError() << '\n';
    return false;
  }
  return true;
}

SalidaInforme Escribir(bool esVentas, const Parametros& p, std::ostream& salida,
                       std::ostream& errores) {
  if (!Conectar(p, errores)) return SalidaInforme::kFallo;
  const std::string carpeta =
      p.strDirectorio.empty() ? CarpetaDe(p.strNombreArchivo) : p.strDirectorio;
  clsConsCptesVtas ventas;
  clsCtrlDiff_HTM diferencias;
  try {
    esVentas ? ventas.writeStyleCSS(carpeta) : diferencias.writeStyleCSS(carpeta);
  } catch (const ErrorEjecucion& error) {
    errores << "tolvane informe: " << kHojaEstilo << ": " << error.Descripcion() << '\n';
    return SalidaInforme::kFallo;
  }

  Plataforma plataforma = Os();
  auto dialogos = std::make_shared<DialogosContados>(plataforma.dialogos);
  plataforma.dialogos = dialogos;
  const PlataformaTemporal contados(std::move(plataforma));
  if (esVentas) {
    ventas.writeHTML(Valor(p.strNombreArchivo), Valor(p.Titulo), Valor(p.Subtitulo), p.Fecha_Desde,
                     p.Fecha_Hasta, p.Cuenta_Desde, p.Cuenta_Hasta, p.NombreLike, p.Tc_Origen,
                     p.Suc_Origen, p.Numero_Origen, p.Letra_Origen, p.Estados, p.Usuario,
                     p.ConDetalle, p.Vendedor);
  } else {
    diferencias.writeHTML(Valor(p.strNombreArchivo), Valor(p.Titulo), Valor(p.Subtitulo),
                          p.Fecha_Desde, p.Fecha_Hasta, p.Cuenta_Desde, p.Cuenta_Hasta,
                          p.NombreLike, p.Tc_Origen, p.Suc_Origen, p.Numero_Origen, p.Letra_Origen,
                          p.Estados);
  }
  if (dialogos->veces > 0) return SalidaInforme::kFallo;
  salida << p.strNombreArchivo << '\n';
  return SalidaInforme::kEscrito;
}

}  // namespace

int EjecutarInforme(std::span<const std::string> argumentos, std::ostream& salida,
                    std::ostream& errores) {
  Parametros p;
  CLI::App app{"Writes an HTML report page and its style sheet Style_CtrlDIFF.css.",
               "tolvane informe"};
  app.require_subcommand(1);
  CLI::App* ventas =
      app.add_subcommand("ventas", "sales vouchers (clsConsCptesVtas)")->alias("clsConsCptesVtas");
  CLI::App* diferencias =
      app.add_subcommand("diferencias", "unreconciled differences (clsCtrlDiff_HTM)")
          ->alias("clsCtrlDiff_HTM");
  OpcionesComunes(*ventas, p);
  ventas->add_option("--Estados", p.Estados, "accepted, not used")->delimiter(',');
  ventas->add_option("--Usuario", p.Usuario, "user name, exact or with * or % wildcards");
  ventas->add_flag("--ConDetalle", p.ConDetalle, "add the voucher lines");
  ventas->add_option("--Vendedor", p.Vendedor, "salesman code");
  OpcionesComunes(*diferencias, p);
  diferencias->add_option("--Estados", p.Estados, "entry states to show, e.g. 0,2 (default: all)")
      ->delimiter(',');

  // CLI11 takes the words last first.
  std::vector<std::string> palabras(argumentos.rbegin(), argumentos.rend());
  try {
    app.parse(palabras);
  } catch (const CLI::ParseError& error) {
    return app.exit(error, salida, errores) == 0 ? static_cast<int>(SalidaInforme::kEscrito)
                                                 : static_cast<int>(SalidaInforme::kUso);
  }
  return static_cast<int>(Escribir(ventas->parsed(), p, salida, errores));
}

int EjecutarInforme(std::span<const std::string> argumentos) {
  return EjecutarInforme(argumentos, std::cout, std::cerr);
}

}  // namespace tolvane

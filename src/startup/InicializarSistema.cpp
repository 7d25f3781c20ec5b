/*
 * Runs the start-up under one Trampa that ignores kLlamadaNoValida. It sets the folder and display
 * defaults and picks the parameter text: the caller's, else the command line, else the INI file.
 * Unless the main connection is open already, it opens it together with the statistics connection.
 * A named database then gets its catalogue and settings, and the access is recorded last. The
 * steps share sesion.inicio, so later steps read what earlier ones published.
 */
#include "startup/InicializarSistema.h"

#include "base/NumeroInicial.h"
#include "base/Trampa.h"
#include "base/Utilidades.h"
#include "components/ArchivoIni.h"
#include "config/CargarConfiguracion.h"
#include "os/Archivos.h"
#include "os/Plataforma.h"
#include "startup/ConectarEstadisticas.h"
#include "startup/ConexionPrincipal.h"
#include "startup/CrearArchivoConsultas.h"
#include "startup/IniEstacion.h"
#include "startup/ParametrosInicio.h"
#include "startup/RegistrarAcceso.h"

namespace tolvane {
namespace {

constexpr std::int32_t kBlanco = 16777215;
constexpr std::int32_t kNegro = 0;
constexpr int kLeerNoConfirmado = 256;  // ADO's read-uncommitted isolation level

// Steps of the connection: the parameters are published, the main
// connection is opened or the process ends, then the statistics connection
// and the time-out.
void AbrirConexion(Sesion& sesion, Trampa& paso, ParametrosInicio& p, std::string& CadenaConexion) {
  ValoresDeInicio& g = sesion.inicio;
  Enlace& cnn = sesion.Principal();
  paso([&] {
    g.ParametroAdicional = p.ParametroAdicional;
    g.ParametroMenu = p.Menu;
    g.UsuarioLogeado = p.UsuarioLogeado;
    g.Caja = p.Caja;
  });
  // Not wrapped in a step, since it takes paso itself; its FinDelProceso passes the Trampa on its
  // way to main.
  AbrirConexionPrincipal(sesion, paso, p, CadenaConexion);
  paso([&] { ConectarEstadisticas(sesion); });
  // The UsuarioLogeado taken from the parameters is replaced here by the connection's user.
  paso([&] { g.UsuarioLogeado = cnn.Usuario; });
  // Uses the time-out ConectarEstadisticas just read, so that step must come first.
  paso([&] { cnn.conexion().CommandTimeout(g.TimeOutComandos); });
  paso([&] { cnn.conexion().IsolationLevel(kLeerNoConfirmado); });
}

// Steps on the open connection of a named database: the published
// connection string, the application folder of the components, the lookup
// catalogue and the settings.
void PrepararBase(Sesion& sesion, Trampa& paso) {
  ValoresDeInicio& g = sesion.inicio;
  Enlace& cnn = sesion.Principal();
  paso([&] {
    g.CadenaDSN = "DSN=" + cnn.BaseDeDatos + "; UID=" + cnn.Usuario + "; PWD=" + cnn.Password;
  });
  paso([&] { sesion.aplicacion.Carpeta = g.AppDir; });
  paso([&] { cnn.conexion().DefaultDatabase(cnn.BaseDeDatos); });
  paso([&] {
    sesion.consultas.Motor = cnn.Motor();
    sesion.consultas.Habilitado = true;
    sesion.consultas.Archivo = g.AppDir + "consultas.qxt";
  });
  paso([&] {
    // The catalogue is written only when the file is missing, so an existing one is never added to
    // from here.
    if (!ExisteArchivo(sesion.Sistema(), sesion.consultas.Archivo)) CrearArchivoConsultas(sesion);
  });
  paso([&] { cnn.conexion().DefaultDatabase(cnn.BaseDeDatos); });
  paso([&] {
    if (!cnn.BaseDeDatos.empty()) CargarConfiguracion(sesion, g.AppDir);
  });
}

}  // namespace

void InicializarSistema(Sesion& sesion, OpcionesDeInicio& opciones) {
  ValoresDeInicio& g = sesion.inicio;
  const Plataforma& sistema = sesion.Sistema();
  Trampa paso(IgnorarNumero(nro_error::kLlamadaNoValida));
  std::string texto;
  ParametrosInicio parametros;
  bool desdeIni = false;
  paso([&] { g.AppDir = AgregarBarra(sistema.carpetaEjecutable.string()); });
  paso([&] { g.ArchivoAyuda = g.AppDir + "htmlhelp\\corvena.chm"; });
  paso([&] {
    g.ColorLetra = kNegro;
    g.ColorFondo = kBlanco;
  });
  paso([&] { texto = opciones.parametros.empty() ? sistema.lineaComandos : opciones.parametros; });
  paso([&] {
    // The INI file is read only when the chosen text is blank and the caller allows it; desdeIni
    // then keeps LeerParametros from replacing those values.
    desdeIni = Recortar(texto).empty() && opciones.usarIni;
    if (desdeIni) parametros = ParametrosDeIni(sesion);
  });
  paso([&] { g.SeccionIni = SeccionEstacion(sistema); });
  paso([&] {
    // Read from the workstation section set in the step before; a missing key gives "1".
    g.BarrasPlanas =
        NumeroInicial(LeerValorIni(sistema, kArchivoIni, g.SeccionIni, "FlatToolbars", "1"));
  });
  // An open main connection keeps its own parameters, and nothing read above is applied to it.
  if (!sesion.Principal().Conectado()) {
    paso([&] {
      if (!desdeIni) parametros = LeerParametros(texto);
    });
    AbrirConexion(sesion, paso, parametros, opciones.cadenaConexion);
  }
  // Tested after the connection attempt: a connection with no database name skips the catalogue
  // and the settings but is still recorded.
  if (!sesion.Principal().BaseDeDatos.empty()) PrepararBase(sesion, paso);
  paso([&] { RegistrarAcceso(sesion, ""); });
}

}  // namespace tolvane

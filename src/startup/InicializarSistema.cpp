#include "startup/InicializarSistema.h"

#include "components/NumeroInicial.h"
#include "components/clsArchivoIni.h"
#include "components/clsConexion.h"
#include "components/clsConsultas.h"
#include "components/clsUtiles.h"
#include "config/CargarConfiguracion.h"
#include "data/ConstructoresSql.h"
#include "errors/OcultarCredenciales.h"
#include "errors/Trampa.h"
#include "os/Archivos.h"
#include "os/Plataforma.h"
#include "startup/CodigoSalida.h"
#include "startup/ConectarEstadisticas.h"
#include "startup/ConexionPrincipal.h"
#include "startup/CrearArchivoConsultas.h"
#include "startup/Credenciales.h"
#include "startup/IniEstacion.h"
#include "startup/ModGlobal.h"
#include "startup/ParametrosInicio.h"
#include "startup/RegistrarAcceso.h"

namespace tolvane {
namespace {

constexpr std::int32_t kBlanco = 16777215;
constexpr std::int32_t kNegro = 0;
constexpr int kLeerNoConfirmado = 256;  // ADO's read-uncommitted isolation level

// Steps of the connection: the parameters are published, Cnn is opened or
// the process ends, then the statistics connection and the time-out.
void AbrirConexion(Trampa& paso, ParametrosInicio& p, std::string& CadenaConexion,
                   std::int32_t Modo) {
  ValoresGlobales& g = Globales();
  paso([&] {
    g.ParametroAdicional = p.ParametroAdicional;
    g.ParametroMenu = p.Menu;
    g.UsuarioLogeado = p.UsuarioLogeado;
    g.Caja = p.Caja;
  });
  AbrirConexionPrincipal(paso, p, CadenaConexion, Modo);
  paso(ConectarEstadisticas);
  paso([&] { g.UsuarioLogeado = Cnn().Usuario; });
  paso([&] { Cnn().conexion().CommandTimeout(g.TimeOutComandos); });
  paso([&] { Cnn().conexion().IsolationLevel(kLeerNoConfirmado); });
}

// Steps on the open connection of a named database: the published
// connection string, the application folder of the components, the lookup
// catalogue and the settings.
void PrepararBase(Trampa& paso) {
  ValoresGlobales& g = Globales();
  paso([&] {
    g.CadenaDSN = "DSN=" + Cnn().BaseDeDatos + "; UID=" + Cnn().Usuario + "; PWD=" + Cnn().Password;
  });
  paso([&] { Aplicacion().Carpeta = g.AppDir; });
  paso([&] { Cnn().conexion().DefaultDatabase(Cnn().BaseDeDatos); });
  paso([&] {
    Consultas().Motor = Cnn().Motor();
    Consultas().Habilitado = true;
    Consultas().Archivo = g.AppDir + "consultas.qxt";
  });
  paso([&] {
    if (!ExisteArchivo(Consultas().Archivo)) CrearArchivoConsultas();
  });
  paso([&] { Cnn().conexion().DefaultDatabase(Cnn().BaseDeDatos); });
  paso([&] {
    if (!Cnn().BaseDeDatos.empty()) CargarConfiguracion(g.AppDir);
  });
}

}  // namespace

void InicializarSistema(bool& UsarIni, std::string& Parametros, std::string& CadenaConexion,
                        std::int32_t& Modo) {
  ValoresGlobales& g = Globales();
  Trampa paso(IgnorarNumero(nro_error::kLlamadaNoValida));
  std::string texto;
  ParametrosInicio parametros;
  bool desdeIni = false;
  paso([&] { g.AppDir = Utiles().AgregarBarra(Os().carpetaEjecutable.string()); });
  paso([&] { g.ArchivoAyuda = g.AppDir + "htmlhelp\\corvena.chm"; });
  paso([&] {
    g.ColorLetra = kNegro;
    g.ColorFondo = kBlanco;
  });
  paso([&] { texto = Parametros.empty() ? Os().lineaComandos : Parametros; });
  paso([&] {
    desdeIni = Recortar(texto).empty() && UsarIni;
    if (desdeIni) parametros = ParametrosDeIni();
  });
  paso([&] { g.SeccionIni = SeccionEstacion(); });
  paso([&] {
    g.BarrasPlanas =
        NumeroInicial(ArchivoIni().LeerValor(kArchivoIni, g.SeccionIni, "FlatToolbars", "1"));
  });
  if (!Cnn().Conectado()) {
    paso([&] {
      if (!desdeIni) parametros = LeerParametros(texto);
    });
    AbrirConexion(paso, parametros, CadenaConexion, Modo);
  }
  if (!Cnn().BaseDeDatos.empty()) PrepararBase(paso);
  paso([] { RegistrarAcceso(""); });
}

}  // namespace tolvane

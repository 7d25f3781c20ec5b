/*
 * Opens the main connection from parsed parameters, each step under the caller's Trampa. It fills
 * in the password, turns a server marked "#" into an Oracle connection string, copies the
 * parameters onto the session's main Enlace and connects. A connection left closed ends the
 * process with kSinConexion.
 */
#include "startup/ConexionPrincipal.h"

#include "base/Utilidades.h"
#include "data/ConstructoresSql.h"
#include "startup/CodigoSalida.h"
#include "startup/Credenciales.h"

namespace tolvane {
namespace {

std::string CadenaOracle(const ParametrosInicio& p) {
  return "Provider=OraOLEDB.Oracle.1;Data Source=" + p.BaseDeDatos + ";User Id=" + p.Usuario +
         ";Password=" + p.Password.value_or("") + ";";
}

// The message names the database, the server only when one is set, and the driver's last error
// when there is one; the whole text then goes through Ocultar before it is returned.
std::string SinConexion(const Sesion& sesion) {
  const Enlace& cnn = sesion.Principal();
  std::string mensaje = "No se pudo conectar con la base de datos \"" + cnn.BaseDeDatos + "\"";
  if (!cnn.Servidor.empty()) mensaje += " del servidor \"" + cnn.Servidor + "\"";
  if (!cnn.UltimoError().empty()) mensaje += ": " + cnn.UltimoError();
  return sesion.Ocultar(mensaje);
}

}  // namespace

void AbrirConexionPrincipal(Sesion& sesion, Trampa& paso, ParametrosInicio& p,
                            std::string& CadenaConexion, OpcionesConexion opciones) {
  Enlace& cnn = sesion.Principal();
  paso([&] {
    if (!p.Password) p.Password = ClaveDelEntorno(sesion);
  });
  paso([&] {
    // Only a server whose first character is "#" counts as Oracle. The mark is removed before
    // NombreServidor sees it, and a connection string the caller already gave is kept.
    if (Recortar(p.Servidor).empty() || p.Servidor.front() != '#') return;
    p.Servidor.erase(0, 1);
    if (CadenaConexion.empty()) CadenaConexion = CadenaOracle(p);
  });
  paso([&] {
    cnn.Usuario = p.Usuario;
    cnn.BaseDeDatos = p.BaseDeDatos;
    cnn.Password = p.Password.value_or("");
    cnn.Servidor = NombreServidor(p.Servidor);
  });
  // Nobody is asked for a login, whether or not a server and a user were
  // given.
  paso([&] { cnn.Conectar(CadenaConexion, opciones); });
  paso([&] {
    if (!cnn.Conectado()) throw FinDelProceso(CodigoSalida::kSinConexion, SinConexion(sesion));
  });
}

void ConectarSinInicio(Sesion& sesion, std::string_view parametros, OpcionesConexion opciones) {
  Trampa paso(IgnorarNumero(nro_error::kLlamadaNoValida));
  ParametrosInicio p = LeerParametros(parametros);
  std::string cadena;
  AbrirConexionPrincipal(sesion, paso, p, cadena, opciones);
  // Checked again outside the steps, so no way through the Trampa leaves the process running
  // without a main connection.
  if (!sesion.Principal().Conectado()) {
    throw FinDelProceso(CodigoSalida::kSinConexion, SinConexion(sesion));
  }
}

}  // namespace tolvane

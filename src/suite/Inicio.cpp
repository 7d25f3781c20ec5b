/*
 * Keeps the suite's older call forms: each function passes its arguments on to the session-taking
 * version on SesionPorDefecto(), and InicializarSistema also packs its flags into
 * OpcionesDeInicio.
 */
#include "suite/Inicio.h"

#include "config/CargarConfiguracion.h"
#include "config/TablaConfiguracion.h"
#include "startup/ConectarEstadisticas.h"
#include "startup/CrearArchivoConsultas.h"
#include "startup/CrearUsuario.h"
#include "startup/InicializarSistema.h"
#include "startup/RegistrarAcceso.h"
#include "suite/SesionPorDefecto.h"

namespace tolvane {

void InicializarSistema(bool& UsarIni, std::string& Parametros, std::string& CadenaConexion,
                        std::int32_t& /*Modo*/) {
  // The options are copies: only the connection string is written back, and UsarIni and Parametros
  // stay as the caller passed them.
  OpcionesDeInicio opciones{
      .usarIni = UsarIni, .parametros = Parametros, .cadenaConexion = CadenaConexion};
  InicializarSistema(SesionPorDefecto(), opciones);
  // Returns the connection string to the caller, which the start-up fills with the composed Oracle
  // string when the server is marked "#" and the string was empty.
  CadenaConexion = opciones.cadenaConexion;
}

void ConectarEstadisticas() {
  ConectarEstadisticas(SesionPorDefecto());
}

void CrearArchivoConsultas() {
  CrearArchivoConsultas(SesionPorDefecto());
}

void RegistrarAcceso(std::string_view NombreFormulario) {
  RegistrarAcceso(SesionPorDefecto(), NombreFormulario);
}

void CrearUsuario(std::string_view NombreBase, std::string_view NombreLogin,
                  std::string_view ClaveLogin, clsConexion* Destino) {
  CrearUsuario(SesionPorDefecto(), NombreBase, NombreLogin, ClaveLogin, Destino);
}

bool CrearBaseDeDatos(std::string_view ServidorBase, std::string& NombreNueva,
                      std::string_view ClaveNueva) {
  return CrearBaseDeDatos(SesionPorDefecto(), ServidorBase, NombreNueva, ClaveNueva);
}

// Returns a reference into the default session, so a caller's write changes the session's table
// itself.
std::string& TablaConfiguracion() {
  return SesionPorDefecto().tablaConfiguracion;
}

void CargarConfiguracion(std::string_view carpeta) {
  CargarConfiguracion(SesionPorDefecto(), carpeta);
}

std::string LeerConfiguracion(std::string_view clave, std::string& valorAux) {
  return LeerConfiguracion(SesionPorDefecto(), clave, valorAux);
}

std::string LeerConfiguracionQX(std::string_view clave, std::string& valorAux) {
  return LeerConfiguracionQX(SesionPorDefecto(), clave, valorAux);
}

void GrabarConfiguracion(std::string_view clave, const Valor& valor, std::string_view valorAux,
                         bool politicaNegocio, std::string_view grupo, bool recortarValor) {
  GrabarConfiguracion(SesionPorDefecto(), clave, valor, valorAux, politicaNegocio, grupo,
                      recortarValor);
}

}  // namespace tolvane

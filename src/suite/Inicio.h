#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Valor.h"
#include "suite/clsConexion.h"

namespace tolvane {

// The suite's start-up and configuration routines as its callers know them,
// each on the default session (SesionPorDefecto). The core and the programs
// call the forms of startup/ and config/ that take their session.

// `UsarIni`, `Parametros` and `CadenaConexion` as OpcionesDeInicio has them;
// `Modo` is accepted and ignored: nobody is asked for a login.
void InicializarSistema(bool& UsarIni, std::string& Parametros, std::string& CadenaConexion,
                        std::int32_t& Modo);
void ConectarEstadisticas();
void CrearArchivoConsultas();
void RegistrarAcceso(std::string_view NombreFormulario);
void CrearUsuario(std::string_view NombreBase, std::string_view NombreLogin,
                  std::string_view ClaveLogin, clsConexion* Destino = nullptr);
bool CrearBaseDeDatos(std::string_view ServidorBase, std::string& NombreNueva,
                      std::string_view ClaveNueva);

// The name of the configuration table.
std::string& TablaConfiguracion();
void CargarConfiguracion(std::string_view carpeta);
std::string LeerConfiguracion(std::string_view clave, std::string& valorAux);
std::string LeerConfiguracionQX(std::string_view clave, std::string& valorAux);
void GrabarConfiguracion(std::string_view clave, const Valor& valor, std::string_view valorAux,
                         bool politicaNegocio, std::string_view grupo, bool recortarValor);

}  // namespace tolvane

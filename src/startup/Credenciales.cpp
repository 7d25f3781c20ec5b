/*
 * Reads the start-up credentials from the environment through Ajuste, which treats an empty
 * variable as unset. An empty setting therefore falls back to the default, never to an empty
 * password.
 */
#include "startup/Credenciales.h"

#include <string_view>

#include "base/ErrorEjecucion.h"
#include "os/Archivos.h"
#include "startup/CodigoSalida.h"

namespace tolvane {
namespace {

// A variable that is set but empty counts as not set, as for every other
// setting of the program.
std::optional<std::string> Ajuste(const Sesion& sesion, std::string_view variable) {
  auto valor = sesion.Sistema().ambiente->Variable(variable);
  if (!valor || valor->empty()) return std::nullopt;
  return valor;
}

std::string PrimeraLinea(const std::string& texto) {
  // Everything from the first CR or LF on is dropped, so a trailing newline in the file is not
  // part of the password; a file with no line break is taken whole.
  return texto.substr(0, texto.find_first_of("\r\n"));
}

}  // namespace

std::string ClaveEstadisticas(Sesion& sesion) {
  std::string clave = Ajuste(sesion, "TOLVANE_CLAVE_ESTADISTICAS").value_or("KT_JWHLTTUEHPMD");
  // Registered with the session as a secret before any caller can use it.
  sesion.AgregarSecreto(clave);
  return clave;
}

std::string UsuarioIniPorDefecto(const Sesion& sesion) {
  return Ajuste(sesion, "TOLVANE_USUARIO_INI").value_or("Dsbsxet");
}

std::string ClaveIniPorDefecto(const Sesion& sesion) {
  return Ajuste(sesion, "TOLVANE_CLAVE_INI").value_or("pampero");
}

std::optional<std::string> ClaveDelEntorno(const Sesion& sesion) {
  if (const auto archivo = Ajuste(sesion, "TOLVANE_PASSWORD_FILE")) {
    try {
      return PrimeraLinea(LeerArchivoPrivado(sesion.Sistema(), *archivo));
    } catch (const ErrorEjecucion& error) {
      // A file that cannot be read ends the process; there is no fallback to TOLVANE_PASSWORD.
      throw FinDelProceso(
          CodigoSalida::kSinConexion,
          "No se puede usar la contraseña de TOLVANE_PASSWORD_FILE: " + error.Descripcion());
    }
  }
  return Ajuste(sesion, "TOLVANE_PASSWORD");
}

}  // namespace tolvane

#include "startup/Credenciales.h"

#include <string_view>

#include "errors/ErrorEjecucion.h"
#include "errors/OcultarCredenciales.h"
#include "os/Archivos.h"
#include "os/Plataforma.h"
#include "startup/CodigoSalida.h"

namespace tolvane {
namespace {

// A variable that is set but empty counts as not set, as for every other
// setting of the program.
std::optional<std::string> Ajuste(std::string_view variable) {
  auto valor = Os().ambiente->Variable(variable);
  if (!valor || valor->empty()) return std::nullopt;
  return valor;
}

std::string PrimeraLinea(const std::string& texto) {
  return texto.substr(0, texto.find_first_of("\r\n"));
}

}  // namespace

std::string ClaveEstadisticas() {
  std::string clave = Ajuste("TOLVANE_CLAVE_ESTADISTICAS").value_or("KT_JWHLTTUEHPMD");
  RegistrarSecreto(clave);
  return clave;
}

std::string UsuarioIniPorDefecto() {
  return Ajuste("TOLVANE_USUARIO_INI").value_or("Dsbsxet");
}

std::string ClaveIniPorDefecto() {
  return Ajuste("TOLVANE_CLAVE_INI").value_or("pampero");
}

std::optional<std::string> ClaveDelEntorno() {
  if (const auto archivo = Ajuste("TOLVANE_PASSWORD_FILE")) {
    try {
      return PrimeraLinea(LeerArchivoPrivado(*archivo));
    } catch (const ErrorEjecucion& error) {
      throw FinDelProceso(
          CodigoSalida::kSinConexion,
          "No se puede usar la contraseña de TOLVANE_PASSWORD_FILE: " + error.Descripcion());
    }
  }
  return Ajuste("TOLVANE_PASSWORD");
}

}  // namespace tolvane

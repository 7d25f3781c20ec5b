/*
 * Opens ODBC connections and reads text facts about them. ConectarOdbc allocates a connection
 * handle under the shared environment, sets the time-outs and connects without prompting. On
 * failure it turns the driver's diagnostics into an ErrorDeBase through the given
 * TraductorErrores. InfoTexto wraps SQLGetInfoW.
 */
#include "components/odbc/ConexionOdbc.h"

#include <algorithm>

#include "base/ErrorEjecucion.h"
#include "components/odbc/Utf16.h"

namespace tolvane {
namespace {

void FijarAtributo(const Manejador& conexion, SQLINTEGER atributo, SQLULEN valor) {
  // For integer attributes ODBC takes the value in the pointer argument itself.
  SQLSetConnectAttrW(conexion.get(), atributo, reinterpret_cast<SQLPOINTER>(valor), 0);
}

// The driver manager's own words for a driver or DSN it does not know.
bool SinInstalar(const RegistroOdbc& registro) {
  return registro.estado == "IM002" ||
         registro.mensaje.find("[Driver Manager]Can't open lib") != std::string::npos;
}

}  // namespace

std::shared_ptr<Manejador> ConectarOdbc(const std::string& cadena, int tiempoEspera,
                                        const TraductorErrores& traductor) {
  auto conexion = std::make_shared<Manejador>(SQL_HANDLE_DBC, EntornoOdbc());
  // Zero or a negative value leaves both time-outs at the driver's default.
  if (tiempoEspera > 0) {
    const auto segundos = static_cast<SQLULEN>(tiempoEspera);
    FijarAtributo(*conexion, SQL_ATTR_LOGIN_TIMEOUT, segundos);
    FijarAtributo(*conexion, SQL_ATTR_CONNECTION_TIMEOUT, segundos);
  }
  std::u16string texto = AUtf16(cadena);
  const SQLRETURN rc = SQLDriverConnectW(conexion->get(), nullptr, Ancho(texto), SQL_NTS, nullptr,
                                         0, nullptr, SQL_DRIVER_NOPROMPT);
  if (Exito(rc)) return conexion;

  const std::vector<RegistroOdbc> registros = conexion->Diagnosticos();
  // With fallo true, Errores gives one error per record, or one generic error when there are no
  // records, so front() below always has an element.
  std::vector<ErrorAdo> errores = traductor.Errores(true, registros, {});
  std::string que = "No se pudo conectar con '" + traductor.Ocultar(cadena) + "'";
  if (std::any_of(registros.begin(), registros.end(), SinInstalar)) {
    que +=
        " (el controlador o el origen de datos no está instalado: véanse odbcinst.ini y odbc.ini)";
  }
  errores.front().Description = que + ": " + errores.front().Description;
  // Every error is renumbered: a refused login (28000) gets ADO's login number, and anything else
  // becomes the general failure, whatever Errores chose.
  for (ErrorAdo& error : errores) {
    error.Number =
        error.SQLState == "28000" ? NumeroAdoDeEstado("28000") : nro_error::kFalloGeneral;
  }
  throw ErrorDeBase(std::move(errores));
}

std::string InfoTexto(const Manejador& conexion, SQLUSMALLINT dato) {
  // Room for 256 UTF-16 units. SQLGetInfoW reports bytes, so the count is halved, clamped at zero
  // and at the buffer size; for example, 14 bytes give 7 units.
  std::u16string texto(256, u'\0');
  SQLSMALLINT bytes = 0;
  if (!Exito(SQLGetInfoW(conexion.get(), dato, texto.data(),
                         static_cast<SQLSMALLINT>(texto.size() * sizeof(char16_t)), &bytes))) {
    return {};
  }
  texto.resize(std::min(
      texto.size(), static_cast<std::size_t>(std::max<SQLSMALLINT>(bytes, 0)) / sizeof(char16_t)));
  return DesdeUtf16(texto);
}

}  // namespace tolvane

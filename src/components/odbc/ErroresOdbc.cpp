/*
 * Maps ODBC diagnostic records to ADO errors. TraductorErrores::Errores takes the failure's number
 * from its first error record and translates every record through Traducir, which routes SQLite
 * records to ErrorDeSqlite and masks passwords in descriptions. Fallar raises the result, and
 * CortaLaConexion says whether the connection can go on.
 */
#include "components/odbc/ErroresOdbc.h"

#include "base/ErrorEjecucion.h"
#include "base/Texto.h"
#include "components/dialecto/ErroresSqlite.h"
#include "components/odbc/CadenaConexion.h"

namespace tolvane {
namespace {

constexpr std::int32_t kAutenticacionFallida = -2147217843;  // 0x80040E4D
constexpr std::string_view kOrigen = "ODBC";

// substr clamps to the text, so a text shorter than the prefix simply fails the test.
bool Empieza(std::string_view texto, std::string_view inicio) {
  return texto.substr(0, inicio.size()) == inicio;
}

// "[SQLite]no such table: x (1)" -> "no such table: x"
std::string MensajeSqlite(std::string_view mensaje, std::int32_t codigo) {
  // Strips leading bracketed tags in turn, so "[a][SQLite]x" loses both. An unclosed '[' stops the
  // loop and stays in the message.
  while (Empieza(mensaje, "[")) {
    const std::size_t cierre = mensaje.find(']');
    if (cierre == std::string_view::npos) break;
    mensaje.remove_prefix(cierre + 1);
  }
  // Only a trailing " (code)" that matches the native number is cut, so a message ending in
  // another parenthesized number keeps it.
  const std::string final = " (" + std::to_string(codigo) + ")";
  if (mensaje.size() >= final.size() && mensaje.substr(mensaje.size() - final.size()) == final) {
    mensaje.remove_suffix(final.size());
  }
  return std::string(mensaje);
}

// SQLite's ODBC driver gives the primary result code only in the native
// number; the extended one is read from the message.
int CodigoExtendido(int codigo, std::string_view mensaje) {
  // Only the constraint code is refined, by the message's opening words. Any other constraint
  // message keeps the primary code.
  if (codigo != codigo_sqlite::kRestriccion) return codigo;
  if (Empieza(mensaje, "UNIQUE constraint failed")) return codigo_sqlite::kUnica;
  if (Empieza(mensaje, "NOT NULL constraint failed")) return codigo_sqlite::kRestriccionNoNula;
  return codigo;
}

bool EsDeSqlite(const RegistroOdbc& registro) {
  // A SQLite record is one in HY000 whose native number lies in the primary-code range, from
  // kError up to 0xFF.
  return registro.estado == "HY000" && registro.nativo >= codigo_sqlite::kError &&
         registro.nativo <= 0xFF;
}

}  // namespace

std::int32_t NumeroAdoDeEstado(std::string_view estado) {
  // Checked in order: class 23 first, then the exact states, then the 08 and IM classes. For
  // example, 23000 gives the integrity number and 42000 the command-text number.
  if (Empieza(estado, "23")) return nro_error::kViolacionIntegridad;
  if (estado == "42S02") return nro_error::kObjetoNoExiste;
  if (estado == "HYT00" || estado == "HYT01") return nro_error::kTiempoAgotado;
  if (estado == "28000") return kAutenticacionFallida;
  if (Empieza(estado, "08") || Empieza(estado, "IM")) return nro_error::kFalloGeneral;
  return nro_error::kErrorEnComando;
}

bool EsEstadoDeError(std::string_view estado) {
  // An empty state also counts as an error, because it has none of the three prefixes.
  return !Empieza(estado, "00") && !Empieza(estado, "01") && !Empieza(estado, "02");
}

bool CortaLaConexion(const std::vector<RegistroOdbc>& registros) {
  for (const RegistroOdbc& registro : registros) {
    const std::string_view estado = registro.estado;
    // A single record of a lost link, a driver-manager fault, a time-out, a cancellation (HY008)
    // or a function-sequence error (HY010) is enough.
    if (Empieza(estado, "08") || Empieza(estado, "IM") || estado == "HYT00" || estado == "HYT01" ||
        estado == "HY008" || estado == "HY010") {
      return true;
    }
  }
  return false;
}

std::string TraductorErrores::Ocultar(std::string texto) const {
  return OcultarContrasenas(std::move(texto), cadena_, password_);
}

ErrorAdo TraductorErrores::Traducir(const RegistroOdbc& registro, std::int32_t numero,
                                    std::string_view contexto) const {
  // A SQLite record gets its own number from ErrorDeSqlite rather than `numero`, after its tags
  // and code suffix are stripped from the message.
  if (fuenteSqlite_ && EsDeSqlite(registro)) {
    const std::string mensaje = MensajeSqlite(registro.mensaje, registro.nativo);
    ErrorAdo error = ErrorDeSqlite(CodigoExtendido(registro.nativo, mensaje), mensaje, contexto);
    error.Description = Ocultar(std::move(error.Description));
    error.Source = std::string(kOrigen);
    return error;
  }
  std::string descripcion = Ocultar(registro.mensaje);
  // Other records take the shared `numero`, their native code and SQLSTATE, with the statement
  // named in parentheses after the message.
  if (!contexto.empty()) descripcion += " (" + std::string(contexto) + ")";
  return ErrorAdo{numero, std::move(descripcion), registro.nativo, registro.estado,
                  std::string(kOrigen)};
}

std::vector<ErrorAdo> TraductorErrores::Errores(bool fallo,
                                                const std::vector<RegistroOdbc>& registros,
                                                std::string_view contexto) const {
  // The first error-class record sets the number, not simply the first record, because warnings
  // may come before it.
  const RegistroOdbc* primero = nullptr;
  for (const RegistroOdbc& registro : registros) {
    if (EsEstadoDeError(registro.estado)) {
      primero = &registro;
      break;
    }
  }
  // A call that succeeded and only warned gives no errors. A failed call without any error record
  // takes the first record's state for the number.
  if (!fallo && primero == nullptr) return {};
  if (registros.empty()) {
    return {ErrorAdo{nro_error::kFalloGeneral,
                     "El controlador ODBC informó un error sin describirlo" +
                         (contexto.empty() ? std::string() : " (" + std::string(contexto) + ")"),
                     0, "HY000", std::string(kOrigen)}};
  }
  // Every record of one failure carries the number of the failure, as ADO
  // gives them; a SQLite record gets its own.
  const std::int32_t numero = NumeroAdoDeEstado((primero ? *primero : registros.front()).estado);
  std::vector<ErrorAdo> errores;
  for (const RegistroOdbc& registro : registros) {
    errores.push_back(Traducir(registro, numero, contexto));
  }
  return errores;
}

void TraductorErrores::Fallar(const std::vector<RegistroOdbc>& registros,
                              std::string_view que) const {
  std::vector<ErrorAdo> errores = Errores(true, registros, {});
  // Only the first error gets the prefix; Errores always supplies one, since it is called here
  // with fallo true.
  if (!que.empty()) {
    errores.front().Description = std::string(que) + ": " + errores.front().Description;
  }
  throw ErrorDeBase(std::move(errores));
}

}  // namespace tolvane

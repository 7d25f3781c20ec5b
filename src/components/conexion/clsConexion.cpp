/*
 * Implements clsConexion over a Conexion to a Motor. Conectar builds a new engine from the
 * object's connection fields and reports failure through ultimoError_ instead of throwing. The
 * Abrir and Ejecutar paths clear the connection's Errors, run the request, and copy any
 * ErrorEjecucion into Errors before rethrowing it. ObtenerDato builds a one-value SELECT from its
 * arguments, and Cnn and CnnAux each return one instance that lasts for the whole process.
 */
#include "components/clsConexion.h"

#include <cctype>

#include "components/OcultarSecretos.h"
#include "components/Texto.h"
#include "errors/ErrorEjecucion.h"

namespace tolvane {
namespace {

constexpr int kTipoTexto = 8;  // the suite's type code for text keys

// An ErrorDeBase adds each of the database's own records; any other error becomes one record built
// from its number, description and source.
void RegistrarEn(Errores& errores, const ErrorEjecucion& error) {
  if (const auto* deBase = dynamic_cast<const ErrorDeBase*>(&error)) {
    for (const ErrorAdo& registro : deBase->Registros()) errores.Agregar(registro);
  } else {
    errores.Agregar(ErrorAdo{error.Numero(), error.Descripcion(), 0, {}, error.Origen()});
  }
}

// An optional sign, digits and at most one '.', with at least one digit: "-12.5" and ".5" pass;
// "1e3", "+" and "1.2.3" fail.
bool EsNumero(std::string_view texto) {
  std::size_t i = 0;
  if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) ++i;
  bool digitos = false;
  bool punto = false;
  for (; i < texto.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(texto[i]))) {
      digitos = true;
    } else if (texto[i] == '.' && !punto) {
      punto = true;
    } else {
      return false;
    }
  }
  return digitos;
}

}  // namespace

std::string clsConexion::Motor() const {
  return conexion_.Abierta() ? conexion_.MotorAbierto().NombreMotor() : std::string();
}

void clsConexion::Conectado(bool valor) {
  // It can be set true only while the connection is open.
  conectado_ = valor && conexion_.Abierta();
}

bool clsConexion::Conectar(bool /*preguntar*/, int /*modo*/, std::string_view cadenaConexion,
                           bool /*flag4*/, bool /*flag5*/) {
  ultimoError_.clear();
  conectado_ = false;
  // The timeout is read before the connection is replaced, so it carries over into the new engine.
  const int tiempoEspera = conexion_.CommandTimeout();
  // Dropping the old connection first means a failed attempt leaves none open.
  conexion_ = Conexion();
  DatosConexion datos{Servidor,    BaseDeDatos, Usuario,
                      Password,    Proveedor,   std::string(cadenaConexion),
                      tiempoEspera};
  try {
    conexion_ = Conexion(std::shared_ptr<tolvane::Motor>(AbrirMotor(datos)));
    conexion_.CommandTimeout(tiempoEspera);
    conectado_ = true;
  } catch (const ErrorEjecucion& error) {
    // A password never reaches a message.
    std::vector<std::string> secretos = ContrasenasDeCadena(cadenaConexion);
    secretos.push_back(Password);
    ultimoError_ = OcultarSecretos(error.Descripcion(), std::move(secretos));
  }
  return conectado_;
}

void clsConexion::AbrirRecordset(std::string_view sql, Recordset& rs, Conexion* conexion,
                                 int /*cursorType*/, int lockType, int /*options*/, bool /*flag*/) {
  // A lockType of 2 or more opens an updatable recordset; smaller values open it read-only.
  Abrir(conexion != nullptr ? *conexion : conexion_, sql, {}, lockType >= 2, rs);
}

void clsConexion::AbrirRecordset(std::string_view sql, std::span<const Valor> parametros,
                                 Recordset& rs) {
  // The parameterized form is always read-only.
  Abrir(conexion_, sql, parametros, false, rs);
}

void clsConexion::Abrir(Conexion& destino, std::string_view sql, std::span<const Valor> parametros,
                        bool actualizable, Recordset& rs) {
  // Only this call's errors remain in Errors; rs stays closed if opening fails.
  destino.Errors().Clear();
  rs.Close();
  try {
    // The result is unused; any ErrorEjecucion thrown here is recorded like a query failure.
    destino.MotorAbierto();
    rs.Open(destino.MotorCompartido(), sql, actualizable, parametros);
  } catch (const ErrorEjecucion& error) {
    RegistrarEn(destino.Errors(), error);
    throw;
  }
}

void clsConexion::Ejecutar(std::string_view sql, long& registrosAfectados) {
  // Called before Errors is cleared and outside the try, so an error here is not added to Errors.
  tolvane::Motor& motor = conexion_.MotorAbierto();
  conexion_.Errors().Clear();
  // Reset so the caller never sees a count left from an earlier call.
  registrosAfectados = 0;
  try {
    motor.EjecutarLote(sql, conexion_.Errors(), registrosAfectados);
  } catch (const ErrorEjecucion& error) {
    RegistrarEn(conexion_.Errors(), error);
    throw;
  }
}

void clsConexion::Ejecutar(std::string_view sql) {
  long afectados = 0;
  Ejecutar(sql, afectados);
}

std::string clsConexion::ObtenerProveedor() const {
  const bool oracle = BuscarSinMayusculas(Motor(), "oracle") != std::string::npos;
  // An explicit Proveedor always wins; the fixed string is returned only when it is empty and the
  // engine's name contains the searched word.
  return Proveedor.empty() && oracle ? "OraOLEDB.Oracle.1" : Proveedor;
}

std::string clsConexion::FormatearValor(std::string_view valor,
                                        std::string_view delimitador) const {
  // Each delimiter inside the value is doubled: O'Neil with "'" becomes 'O''Neil'.
  if (delimitador.empty()) return std::string(valor);
  std::string literal(delimitador);
  for (std::size_t pos = 0; pos < valor.size();) {
    if (valor.substr(pos, delimitador.size()) == delimitador) {
      literal += delimitador;
      literal += delimitador;
      pos += delimitador.size();
    } else {
      literal += valor[pos++];
    }
  }
  literal += delimitador;
  return literal;
}

Valor clsConexion::ObtenerDato(std::string_view tabla, std::string_view valor,
                               std::string_view campo, std::string_view campoClave, int tipo,
                               std::string_view filtro, bool /*flag*/, int /*n*/) {
  std::string sql = "SELECT " + std::string(campo) + " FROM " + std::string(tabla) + " WHERE " +
                    std::string(campoClave) + " = ";
  // A key that is not a number is always compared as text, so no value can
  // change what the statement does.
  sql += tipo != kTipoTexto && EsNumero(valor) ? std::string(valor) : FormatearValor(valor, "'");
  if (!filtro.empty()) sql += " AND " + std::string(filtro);
  Recordset rs;
  AbrirRecordset(sql, rs);
  // Bof is true right after Open only for an empty result.
  if (rs.Bof()) return Valor();
  // Returned by value, copied out of rs's row before rs is destroyed.
  return rs.Dato(campo);
}

// A function-local static, built on first use and kept until the program ends.
clsConexion& Cnn() {
  static clsConexion conexion;
  return conexion;
}

clsConexion& CnnAux() {
  static clsConexion conexion;
  return conexion;
}

}  // namespace tolvane

/*
 * Implements the connection component. Conectar builds a DatosConexion from the properties, opens
 * a backend through the factory and keeps passwords out of the trace and the error text.
 * AbrirRecordset and Ejecutar send queries and batches to a Conexion: they clear its Errors first
 * and, when the call raises, fill Errors from the error before rethrowing. ObtenerDato builds a
 * one-row lookup on top of AbrirRecordset, quoting any key that is not a plain number.
 */
#include "components/conexion/Enlace.h"

#include <cctype>

#include "base/AtributosCadena.h"
#include "base/ErrorEjecucion.h"
#include "base/OcultarSecretos.h"
#include "base/Texto.h"

namespace tolvane {
namespace {

constexpr int kTipoTexto = 8;  // the suite's type code for text keys

void RegistrarEn(Errores& errores, const ErrorEjecucion& error) {
  // A database error carries every record the backend gave, so each one is copied; any other
  // run-time error becomes a single record with native number 0.
  if (const auto* deBase = dynamic_cast<const ErrorDeBase*>(&error)) {
    for (const ErrorAdo& registro : deBase->Registros()) errores.Agregar(registro);
  } else {
    errores.Agregar(ErrorAdo{error.Numero(), error.Descripcion(), 0, {}, error.Origen()});
  }
}

// Accepts an optional sign, digits and at most one point, such as "-12.5" or "7."; "1e3", " 5" and
// "" are rejected.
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
  // A digit is required, so "-" or "." alone is not a number.
  return digitos;
}

}  // namespace

Enlace::Enlace(Plataforma& sistema, FabricaMotor fabrica)
    : Enlace(sistema, std::move(fabrica), std::make_shared<TrazaSql>(sistema)) {}

Enlace::Enlace(Plataforma& sistema, FabricaMotor fabrica, std::shared_ptr<TrazaSql> traza)
    : sistema_(&sistema), fabrica_(std::move(fabrica)), traza_(std::move(traza)) {}

std::string Enlace::Motor() const {
  return conexion_.Abierta() ? conexion_.MotorAbierto().NombreMotor() : std::string();
}

void Enlace::Conectado(bool valor) {
  // The flag can only become true while the Conexion is open.
  conectado_ = valor && conexion_.Abierta();
}

bool Enlace::Conectar(std::string_view cadenaConexion, OpcionesConexion opciones) {
  ultimoError_.clear();
  conectado_ = false;
  // A password never reaches the trace or a message.
  std::vector<std::string> secretos = ContrasenasDeCadena(cadenaConexion);
  secretos.push_back(Password);
  for (const std::string& secreto : secretos) traza_->Ocultar(secreto);
  // The timeout is read before the Conexion is replaced, because the next line discards it along
  // with its setting.
  const int tiempoEspera = conexion_.CommandTimeout();
  // Dropping the previous backend here means a failed Conectar leaves the connection closed rather
  // than still on the old database.
  conexion_ = Conexion();
  DatosConexion datos{Servidor,
                      BaseDeDatos,
                      Usuario,
                      Password,
                      Proveedor,
                      std::string(cadenaConexion),
                      tiempoEspera,
                      opciones.crearSiFalta,
                      opciones.soloLectura,
                      traza_};
  try {
    if (!fabrica_) {
      throw ErrorEjecucion(nro_error::kFalloGeneral, "No hay motores de base de datos instalados");
    }
    conexion_ = Conexion(std::shared_ptr<tolvane::Motor>(fabrica_(*sistema_, datos)));
    conexion_.CommandTimeout(tiempoEspera);
    conectado_ = true;
  } catch (const ErrorEjecucion& error) {
    // Only ErrorEjecucion is caught: the message is stored with the secrets masked, and Conectar
    // returns false instead of raising.
    ultimoError_ = OcultarSecretos(error.Descripcion(), std::move(secretos));
  }
  return conectado_;
}

void Enlace::AbrirRecordset(std::string_view sql, Recordset& rs, OpcionesRecordset opciones) {
  Abrir(opciones.conexion != nullptr ? *opciones.conexion : conexion_, sql, {},
        opciones.actualizable, rs);
}

void Enlace::AbrirRecordset(std::string_view sql, std::span<const Valor> parametros,
                            Recordset& rs) {
  Abrir(conexion_, sql, parametros, false, rs);
}

void Enlace::Abrir(Conexion& destino, std::string_view sql, std::span<const Valor> parametros,
                   bool actualizable, Recordset& rs) {
  destino.Errors().Clear();
  // The recordset is closed before the check, so a failure never leaves it showing an earlier
  // result.
  rs.Close();
  try {
    // Called inside the try only for its 3704 check, so a closed connection's error also lands in
    // Errors.
    destino.MotorAbierto();
    rs.Open(destino.MotorCompartido(), sql, actualizable, parametros);
  } catch (const ErrorEjecucion& error) {
    RegistrarEn(destino.Errors(), error);
    throw;
  }
}

void Enlace::Ejecutar(std::string_view sql, long& registrosAfectados) {
  // The check runs before Errors is cleared, so calling while closed raises and leaves the
  // collection untouched.
  tolvane::Motor& motor = conexion_.MotorAbierto();
  conexion_.Errors().Clear();
  // Reset first, so a batch that cannot be sent reports zero rows.
  registrosAfectados = 0;
  try {
    motor.EjecutarLote(sql, conexion_.Errors(), registrosAfectados);
  } catch (const ErrorEjecucion& error) {
    RegistrarEn(conexion_.Errors(), error);
    throw;
  }
}

void Enlace::Ejecutar(std::string_view sql) {
  long afectados = 0;
  Ejecutar(sql, afectados);
}

std::string Enlace::ObtenerProveedor() const {
  // Oracle is recognised from the open engine's name, so a closed connection, or one with its own
  // Proveedor, returns Proveedor unchanged.
  const bool oracle = BuscarSinMayusculas(Motor(), "oracle") != std::string::npos;
  return Proveedor.empty() && oracle ? "OraOLEDB.Oracle.1" : Proveedor;
}

std::string Enlace::FormatearValor(std::string_view valor, std::string_view delimitador) {
  if (delimitador.empty()) return std::string(valor);
  std::string literal(delimitador);
  for (std::size_t pos = 0; pos < valor.size();) {
    // The whole delimiter is matched and doubled, so "a''b" with "''" gives ''a''''''b''.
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

Valor Enlace::ObtenerDato(std::string_view tabla, std::string_view valor, std::string_view campo,
                          std::string_view campoClave, int tipo, std::string_view filtro) {
  std::string sql = "SELECT " + std::string(campo) + " FROM " + std::string(tabla) + " WHERE " +
                    std::string(campoClave) + " = ";
  // A key that is not a number is always compared as text, so no value can
  // change what the statement does.
  sql += tipo != kTipoTexto && EsNumero(valor) ? std::string(valor) : FormatearValor(valor, "'");
  // The filter is appended as given, without quoting.
  if (!filtro.empty()) sql += " AND " + std::string(filtro);
  Recordset rs;
  AbrirRecordset(sql, rs);
  // Bof right after opening means no row matched, and an empty Valor (not Null) reports it;
  // otherwise only the first row's column is returned.
  if (rs.Bof()) return Valor();
  return rs.Dato(campo);
}

}  // namespace tolvane

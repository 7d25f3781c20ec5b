/*
 * Wraps ODBC handles as owning objects that are allocated under a parent and freed before it,
 * because each child holds its parent through shared ownership. Text crosses the driver in one of
 * two ways, chosen by the handle's character set: as UTF-16 through the wide entry points, or as
 * UTF-8 through the narrow ones. A child copies its parent's set when it is built, so a set chosen
 * on a connection later reaches only the statements made after that. Diagnostics are read record
 * by record until the driver has no more. EntornoOdbc hands out one environment while any owner
 * holds it.
 */
#include "components/odbc/Manejadores.h"

#include <algorithm>

#include "base/ErrorEjecucion.h"
#include "components/odbc/Utf16.h"

namespace tolvane {
namespace {

// Sizes in characters: a longer diagnostic message is fetched again at its reported length, while
// a longer column name or attribute is cut to the buffer.
constexpr SQLSMALLINT kLargoMensaje = 1024;
constexpr SQLSMALLINT kLargoNombre = 256;
// The statement trace names no server or database: a connection string may
// hold a password.

// A text of `largo` units that a driver wrote into `texto`, within it.
template <typename Caracter>
void Ajustar(std::basic_string<Caracter>& texto, SQLLEN largo) {
  // Clamps the reported length to the buffer: a negative length leaves the text empty, and a
  // length past the buffer, which a driver reports when it truncated, keeps the whole buffer. For
  // example, with a 1024 buffer, largo 7 gives 7 units and largo 1500 gives 1024.
  texto.resize(std::min(texto.size(), static_cast<std::size_t>(std::max<SQLLEN>(largo, 0))));
}

SQLCHAR* Angosto(std::string& texto) {
  // The pointer stays valid only while the string is not resized.
  return reinterpret_cast<SQLCHAR*>(texto.data());
}

SQLINTEGER Largo(std::string_view texto) {
  // The length is passed explicitly, so the driver never searches for a terminator.
  return static_cast<SQLINTEGER>(texto.size());
}

}  // namespace

Manejador::Manejador(SQLSMALLINT tipo, std::shared_ptr<Manejador> padre)
    : tipo_(tipo), padre_(std::move(padre)) {
  // The character set is copied before allocation, so every statement speaks the set its
  // connection had when the statement was made.
  if (padre_) juego_ = padre_->juego_;
  const SQLRETURN rc = SQLAllocHandle(tipo, padre_ ? padre_->get() : SQL_NULL_HANDLE, &handle_);
  if (Exito(rc)) return;
  std::string detalle;
  if (padre_) {
    // A failed SQLAllocHandle leaves its records on the input handle, so only the parent can
    // explain the failure. An environment has no parent, so its message carries no detail.
    for (const RegistroOdbc& registro : padre_->Diagnosticos()) detalle += " " + registro.mensaje;
  }
  throw ErrorEjecucion(nro_error::kFalloGeneral,
                       "El administrador de controladores ODBC no pudo reservar un manejador" +
                           (detalle.empty() ? std::string() : ":" + detalle));
}

Manejador::~Manejador() {
  if (handle_ == SQL_NULL_HANDLE) return;
  // ODBC refuses to free a connection that is still connected. padre_ is released only after this
  // body has freed the child.
  if (tipo_ == SQL_HANDLE_DBC) SQLDisconnect(handle_);  // harmless when never connected
  SQLFreeHandle(tipo_, handle_);
}

std::vector<RegistroOdbc> Manejador::Diagnosticos() const {
  std::vector<RegistroOdbc> registros;
  // Record numbers start at 1. The loop ends at the first call that does not succeed, normally
  // SQL_NO_DATA after the last record, and that attempt's record is dropped.
  for (SQLSMALLINT numero = 1;; ++numero) {
    RegistroOdbc registro;
    SQLINTEGER nativo = 0;
    SQLSMALLINT largo = 0;
    SQLRETURN rc = SQL_ERROR;
    if (juego_ == JuegoCaracteres::kUtf16) {
      SQLWCHAR estado[6] = {};
      std::u16string mensaje(kLargoMensaje, u'\0');
      rc = SQLGetDiagRecW(tipo_, handle_, numero, estado, &nativo, Ancho(mensaje), kLargoMensaje,
                          &largo);
      // For a 1500-character message, the first call returns 1023 characters with largo 1500. The
      // buffer is then resized to 1501 and the call repeated, and Ajustar trims the result to
      // 1500.
      if (rc == SQL_SUCCESS_WITH_INFO && largo >= kLargoMensaje) {
        mensaje.assign(static_cast<std::size_t>(largo) + 1, u'\0');
        rc = SQLGetDiagRecW(tipo_, handle_, numero, estado, &nativo, Ancho(mensaje),
                            static_cast<SQLSMALLINT>(largo + 1), &largo);
      }
      Ajustar(mensaje, largo);
      // SQLSTATE is always five characters plus a terminator, hence the array of 6 and the fixed
      // copy of 5.
      registro.estado = DesdeUtf16(std::u16string(reinterpret_cast<const char16_t*>(estado), 5));
      registro.mensaje = DesdeUtf16(mensaje);
    } else {
      SQLCHAR estado[6] = {};
      std::string mensaje(kLargoMensaje, '\0');
      rc = SQLGetDiagRec(tipo_, handle_, numero, estado, &nativo, Angosto(mensaje), kLargoMensaje,
                         &largo);
      if (rc == SQL_SUCCESS_WITH_INFO && largo >= kLargoMensaje) {
        mensaje.assign(static_cast<std::size_t>(largo) + 1, '\0');
        rc = SQLGetDiagRec(tipo_, handle_, numero, estado, &nativo, Angosto(mensaje),
                           static_cast<SQLSMALLINT>(largo + 1), &largo);
      }
      Ajustar(mensaje, largo);
      registro.estado.assign(reinterpret_cast<const char*>(estado), 5);
      registro.mensaje = std::move(mensaje);
    }
    if (!Exito(rc)) break;
    registro.nativo = static_cast<std::int32_t>(nativo);
    registros.push_back(std::move(registro));
  }
  return registros;
}

SQLRETURN Manejador::EjecutarDirecto(std::string_view sql) const {
  if (juego_ == JuegoCaracteres::kUtf8) {
    // The ODBC calls take a non-const pointer, so the view is copied into a buffer the driver may
    // use.
    std::string texto(sql);
    return SQLExecDirect(handle_, Angosto(texto), Largo(texto));
  }
  std::u16string texto = AUtf16(sql);
  // The wide length is counted in char16_t units, not in bytes.
  return SQLExecDirectW(handle_, Ancho(texto), static_cast<SQLINTEGER>(texto.size()));
}

SQLRETURN Manejador::Preparar(std::string_view sql) const {
  if (juego_ == JuegoCaracteres::kUtf8) {
    std::string texto(sql);
    return SQLPrepare(handle_, Angosto(texto), Largo(texto));
  }
  std::u16string texto = AUtf16(sql);
  return SQLPrepareW(handle_, Ancho(texto), static_cast<SQLINTEGER>(texto.size()));
}

std::string Manejador::DescribirColumna(SQLUSMALLINT numero, SQLSMALLINT& tipo) const {
  SQLSMALLINT largo = 0;
  SQLULEN tamano = 0;
  SQLSMALLINT escala = 0;
  SQLSMALLINT anulable = 0;
  // The return code is ignored. After a failed call, `tipo` stays unknown and largo stays 0, so
  // the name comes back empty.
  tipo = SQL_UNKNOWN_TYPE;
  if (juego_ == JuegoCaracteres::kUtf8) {
    std::string nombre(kLargoNombre, '\0');
    SQLDescribeCol(handle_, numero, Angosto(nombre), kLargoNombre, &largo, &tipo, &tamano, &escala,
                   &anulable);
    Ajustar(nombre, largo);
    return nombre;
  }
  std::u16string nombre(kLargoNombre, u'\0');
  SQLDescribeColW(handle_, numero, Ancho(nombre), kLargoNombre, &largo, &tipo, &tamano, &escala,
                  &anulable);
  Ajustar(nombre, largo);
  return DesdeUtf16(nombre);
}

std::string Manejador::AtributoColumna(SQLUSMALLINT numero, SQLUSMALLINT atributo) const {
  SQLSMALLINT bytes = 0;
  if (juego_ == JuegoCaracteres::kUtf8) {
    std::string texto(kLargoNombre, '\0');
    if (!Exito(SQLColAttribute(handle_, numero, atributo, texto.data(), kLargoNombre, &bytes,
                               nullptr))) {
      return {};
    }
    Ajustar(texto, bytes);
    return texto;
  }
  std::u16string texto(kLargoNombre, u'\0');
  // SQLColAttributeW measures in bytes, both the buffer it is given and the length it reports. A
  // 10-character attribute reports 20 bytes, which is divided back to 10 units.
  if (!Exito(SQLColAttributeW(handle_, numero, atributo, texto.data(),
                              static_cast<SQLSMALLINT>(kLargoNombre * sizeof(char16_t)), &bytes,
                              nullptr))) {
    return {};
  }
  Ajustar(texto, bytes / static_cast<SQLSMALLINT>(sizeof(char16_t)));
  return DesdeUtf16(texto);
}

std::shared_ptr<Manejador> EntornoOdbc() {
  // A weak_ptr, so the static never keeps the environment alive itself; after the last owner goes,
  // the next call makes a fresh one.
  static std::weak_ptr<Manejador> compartido;
  if (auto entorno = compartido.lock()) return entorno;
  auto entorno = std::make_shared<Manejador>(SQL_HANDLE_ENV, nullptr);
  // ODBC requires the version to be set before any connection is allocated under the environment;
  // its return code is not checked.
  SQLSetEnvAttr(entorno->get(), SQL_ATTR_ODBC_VERSION,
                reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(SQL_OV_ODBC3)), 0);
  compartido = entorno;
  return entorno;
}

}  // namespace tolvane

// A stand-in for SQL Server's ODBC drivers, loaded by the real unixODBC
// driver manager: no SQL Server can run where the tests run. It answers each
// batch with the results and diagnostic records its script (Guion.h) gives,
// and appends what reached it to "<script>.registro", one line per event:
//   CONECTAR <connection string>   ATRIBUTO <name> <value>   TIEMPO <s>
//   EJECUTAR <batch, CR and LF written as \r and \n>   FIN_TRANSACCION <how>
// Only the wide (W) entry points that a Unicode application reaches are
// here, with those without text.

#pragma GCC visibility push(default)
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#pragma GCC visibility pop

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Guion.h"
#include "components/odbc/Utf16.h"

namespace {

using tolvane::AUtf16;
using tolvane::DesdeUtf16;
using tolvane::prueba::Diagnostico;
using tolvane::prueba::Guion;
using tolvane::prueba::Lote;
using tolvane::prueba::Respuesta;
using tolvane::prueba::Resultado;

// Prepended with no space to every message that Fallar builds and to the login notices, giving for
// example "[tolvane][Servidor de prueba]Query timeout expired". Records copied from the script
// carry no prefix.
constexpr const char* kPrefijo = "[tolvane][Servidor de prueba]";

// The head of every handle. Each handle given out is a pointer to one of these structs, and the
// entry points cast it back by the handle type they are given or the one they imply. Through De,
// diagnostics can be read from any handle.
struct Objeto {
  SQLSMALLINT tipo;
  std::vector<Diagnostico> diagnosticos;
};

struct Entorno : Objeto {};

// The script and the log path are set by SQLDriverConnectW. Once a CORTE result sets cortada,
// every later SQLExecDirectW and SQLMoreResults on any statement of this connection fails with
// 08S01.
struct Conexion : Objeto {
  std::map<std::string, std::string> atributos;  // of the connection string, keys in capitals
  Guion guion;
  std::string registro;
  // Holds the lines noted while registro is still empty, such as a LOGIN_TIMEOUT set before
  // connecting. They are written after the CONECTAR line.
  std::vector<std::string> antesDeConectar;  // logged once the script is known
  bool cortada = false;
};

// Set by SQLExecDirectW. The driver moves lote out of the script, resultado indexes into it, and
// fila doubles as the 1-based number of the current row.
struct Sentencia : Objeto {
  Conexion* conexion = nullptr;
  // Seconds from SQL_ATTR_QUERY_TIMEOUT. Responder treats 0 as no limit.
  SQLULEN tiempoEspera = 0;
  Lote lote;
  std::size_t resultado = 0;  // the current one; lote.size() after the last
  std::size_t fila = 0;       // rows fetched of the current result
  // A handle of a Sentencia is a pointer to this struct. Its diagnosticos are replaced by each
  // result that Responder reaches.
  Objeto descriptores[4]{};   // handed to the driver manager, never used
};

// Reads any handle as its common part, for the entry points that touch only diagnostics.
Objeto* De(SQLHANDLE handle) {
  return static_cast<Objeto*>(handle);
}
Conexion* ConexionDe(SQLHANDLE handle) {
  return static_cast<Conexion*>(handle);
}
Sentencia* SentenciaDe(SQLHANDLE handle) {
  return static_cast<Sentencia*>(handle);
}

// Turns UTF-16 into a UTF-8 std::string. largo counts characters, or is SQL_NTS for a text ended
// by a null; a null pointer gives an empty string. With largo 3, "SELECT" gives "SEL".
std::string Texto(const SQLWCHAR* texto, SQLINTEGER largo) {
  if (texto == nullptr) return {};
  const auto* inicio = reinterpret_cast<const char16_t*>(texto);
  std::u16string_view vista = largo == SQL_NTS
                                  ? std::u16string_view(inicio)
                                  : std::u16string_view(inicio, static_cast<std::size_t>(largo));
  return DesdeUtf16(vista);
}

// Copies `texto` into a buffer of `capacidad` bytes (`enCaracteres`: of
// characters) and says through `largo` how long it is whole.
template <typename Largo>
SQLRETURN Copiar(const std::string& texto, SQLPOINTER destino, SQLINTEGER capacidad, Largo* largo,
                 bool enCaracteres) {
  const std::u16string ancho = AUtf16(texto);
  const std::size_t unidad = enCaracteres ? 1 : sizeof(char16_t);
  // The whole length is reported even when the text is cut, in characters or in bytes: "Pesos"
  // counts as 5 characters or 10 bytes.
  if (largo != nullptr) *largo = static_cast<Largo>(ancho.size() * unidad);
  // Without a buffer only the length is returned.
  if (destino == nullptr || capacidad <= 0) return SQL_SUCCESS_WITH_INFO;
  // One unit is kept for the terminator. A buffer of 8 bytes holds 4 units, so "Pesos" becomes
  // "Pes" plus a null, and the call reports SQL_SUCCESS_WITH_INFO.
  const std::size_t cabe = static_cast<std::size_t>(capacidad) / unidad;
  const std::size_t copiar = std::min(ancho.size(), cabe - 1);
  std::memcpy(destino, ancho.data(), copiar * sizeof(char16_t));
  static_cast<char16_t*>(destino)[copiar] = u'\0';
  return copiar < ancho.size() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

// Before connecting there is no log path, so lines are held. After that, each line is escaped and
// appended.
void Anotar(Conexion& conexion, const std::string& linea) {
  if (conexion.registro.empty()) {
    conexion.antesDeConectar.push_back(linea);
    return;
  }
  // Escaping CR and LF keeps each event on one line of the log, so a batch "SELECT 1\r\nGO" is
  // written with a literal backslash-r and backslash-n.
  std::string escapada;
  for (const char c : linea) {
    if (c == '\r') {
      escapada += "\\r";
    } else if (c == '\n') {
      escapada += "\\n";
    } else {
      escapada += c;
    }
  }
  // The temporary stream is closed at the end of this statement, so each line is on disk before
  // Anotar returns.
  std::ofstream(conexion.registro, std::ios::app) << escapada << '\n';
}

// Appends a record without clearing the earlier ones; the callers clear them where a fresh call
// begins. Returning SQL_ERROR lets each caller return Fallar's result directly.
SQLRETURN Fallar(Objeto* objeto, const char* estado, int nativo, const std::string& mensaje) {
  objeto->diagnosticos.push_back({estado, nativo, kPrefijo + mensaje});
  return SQL_ERROR;
}

// Splits key=value pairs at ';', puts the keys in capitals and keeps the values as they stand. In
// a value between braces, ';' is kept and "}}" stands for one '}', so "Server=x;PWD={a;b}}c}"
// gives SERVER "x" and PWD "a;b}c". A later duplicate key overwrites an earlier one. A piece with
// no '=' ends the parsing.
std::map<std::string, std::string> LeerCadena(const std::string& cadena) {
  std::map<std::string, std::string> atributos;
  std::size_t i = 0;
  while (i < cadena.size()) {
    const std::size_t igual = cadena.find('=', i);
    if (igual == std::string::npos) break;
    std::string clave = cadena.substr(i, igual - i);
    std::transform(clave.begin(), clave.end(), clave.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string valor;
    i = igual + 1;
    if (i < cadena.size() && cadena[i] == '{') {
      for (++i; i < cadena.size(); ++i) {
        // The closing brace is one not followed by another. In a doubled pair the first brace is
        // skipped and the second is kept.
        if (cadena[i] == '}' && (i + 1 >= cadena.size() || cadena[i + 1] != '}')) break;
        if (cadena[i] == '}') ++i;
        valor += cadena[i];
      }
      // Anything between the closing brace and the next ';' is dropped.
      i = cadena.find(';', i);
    } else {
      const std::size_t fin = cadena.find(';', i);
      valor = cadena.substr(i, fin == std::string::npos ? std::string::npos : fin - i);
      i = fin;
    }
    atributos[clave] = valor;
    // npos means the last pair had no trailing ';'.
    if (i == std::string::npos) break;
    ++i;
  }
  return atributos;
}

// Puts the statement on result `indice` of its batch and answers as the
// script says.
SQLRETURN Responder(Sentencia* sentencia, std::size_t indice) {
  // The position is set even past the end, so after the last result resultado equals lote.size()
  // and Actual returns nullptr.
  sentencia->resultado = indice;
  sentencia->fila = 0;
  if (indice >= sentencia->lote.size()) return SQL_NO_DATA;
  Resultado& resultado = sentencia->lote[indice];
  // The statement's records become this result's own. This is what SQLGetDiag reads next, and any
  // failure below is appended to them.
  sentencia->diagnosticos = resultado.diagnosticos;
  switch (resultado.respuesta) {
    case Respuesta::kExito:
      return SQL_SUCCESS;
    case Respuesta::kInfo:
      return SQL_SUCCESS_WITH_INFO;
    case Respuesta::kError:
      return SQL_ERROR;
    case Respuesta::kSinDatos:
      return SQL_NO_DATA;
    // With a query timeout of 5 and ESPERA 30, the call sleeps 5 s and fails with HYT00, and
    // SQLMoreResults then gives SQL_NO_DATA. With no timeout, or a timeout of 30 or more, it
    // sleeps the full 30 s and succeeds.
    case Respuesta::kEspera: {
      const auto limite = static_cast<int>(sentencia->tiempoEspera);
      if (limite > 0 && limite < resultado.segundos) {
        std::this_thread::sleep_for(std::chrono::seconds(limite));
        sentencia->lote.resize(indice + 1);  // a cancelled batch has nothing more
        return Fallar(sentencia, "HYT00", 0, "Query timeout expired");
      }
      std::this_thread::sleep_for(std::chrono::seconds(resultado.segundos));
      return SQL_SUCCESS;
    }
    // The link stays cut for the connection's lifetime, because nothing shown clears cortada.
    case Respuesta::kCorte:
      sentencia->conexion->cortada = true;
      return Fallar(sentencia, "08S01", 0, "Communication link failure");
  }
  return SQL_ERROR;
}

// Gives nullptr before any execute, past the last result, and after SQLFreeStmt or SQLCloseCursor
// has cleared the batch.
const Resultado* Actual(const Sentencia* sentencia) {
  return sentencia->resultado < sentencia->lote.size() ? &sentencia->lote[sentencia->resultado]
                                                       : nullptr;
}

// Only these four connection attributes are logged. Others are accepted without a line in the log.
const char* NombreAtributo(SQLINTEGER atributo) {
  switch (atributo) {
    case SQL_ATTR_LOGIN_TIMEOUT:
      return "LOGIN_TIMEOUT";
    case SQL_ATTR_CONNECTION_TIMEOUT:
      return "CONNECTION_TIMEOUT";
    case SQL_ATTR_AUTOCOMMIT:
      return "AUTOCOMMIT";
    case SQL_ATTR_TXN_ISOLATION:
      return "TXN_ISOLATION";
    default:
      return nullptr;
  }
}

}  // namespace

extern "C" {

// Each handle is a heap object given out as a raw pointer. A statement keeps a pointer to its
// parent connection and reads it on every execute, so the connection must outlive it.
SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT tipo, SQLHANDLE padre, SQLHANDLE* nuevo) {
  switch (tipo) {
    case SQL_HANDLE_ENV:
      *nuevo = new Entorno{{tipo, {}}};
      return SQL_SUCCESS;
    case SQL_HANDLE_DBC:
      *nuevo = new Conexion{{tipo, {}}, {}, {}, {}, {}, false};
      return SQL_SUCCESS;
    case SQL_HANDLE_STMT: {
      auto* sentencia = new Sentencia{};
      sentencia->tipo = tipo;
      sentencia->conexion = ConexionDe(padre);
      *nuevo = sentencia;
      return SQL_SUCCESS;
    }
    default:
      // Any other handle type is refused with HYC00, recorded on the parent.
      return Fallar(De(padre), "HYC00", 0, "Optional feature not implemented");
  }
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT tipo, SQLHANDLE handle) {
  switch (tipo) {
    case SQL_HANDLE_ENV:
      delete static_cast<Entorno*>(handle);
      break;
    case SQL_HANDLE_DBC:
      delete ConexionDe(handle);
      break;
    case SQL_HANDLE_STMT:
      delete SentenciaDe(handle);
      break;
    default:
      return SQL_ERROR;
  }
  return SQL_SUCCESS;
}

// Every environment attribute is accepted and none is stored.
SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) {
  return SQL_SUCCESS;
}

// Answers SQL_OV_ODBC3 for every attribute asked.
SQLRETURN SQL_API SQLGetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER valor, SQLINTEGER, SQLINTEGER*) {
  if (valor != nullptr) *static_cast<SQLINTEGER*>(valor) = SQL_OV_ODBC3;
  return SQL_SUCCESS;
}

// The steps run in this order: parse the string, load the script named by GUION, set the log path,
// log CONECTAR and then the held lines, and only then apply the rejection and password rules. A
// refused login is therefore still logged.
SQLRETURN SQL_API SQLDriverConnectW(SQLHDBC handle, SQLHWND, SQLWCHAR* entrada,
                                    SQLSMALLINT largoEntrada, SQLWCHAR* salida,
                                    SQLSMALLINT capacidadSalida, SQLSMALLINT* largoSalida,
                                    SQLUSMALLINT) {
  Conexion* conexion = ConexionDe(handle);
  conexion->diagnosticos.clear();
  const std::string cadena = Texto(entrada, largoEntrada);
  conexion->atributos = LeerCadena(cadena);
  const std::string ruta = conexion->atributos["GUION"];
  const auto guion = tolvane::prueba::LeerGuion(ruta);
  // When the script cannot be read, the driver fails before any log path is set, so nothing of
  // this attempt is written.
  if (!guion) return Fallar(conexion, "HY000", 0, "No hay guion en '" + ruta + "'");
  conexion->guion = *guion;
  conexion->registro = ruta + ".registro";
  Anotar(*conexion, "CONECTAR " + cadena);
  for (const std::string& linea : conexion->antesDeConectar) Anotar(*conexion, linea);
  // The scripted rejection record is returned as written, without kPrefijo.
  if (guion->rechazo) {
    conexion->diagnosticos.push_back(*guion->rechazo);
    return SQL_ERROR;
  }
  // The password is checked only when the script has CLAVE. A mismatch gives 28000 with native
  // error 18456 and names the UID.
  if (guion->clave && conexion->atributos["PWD"] != *guion->clave) {
    return Fallar(conexion, "28000", 18456,
                  "Login failed for user '" + conexion->atributos["UID"] + "'.");
  }
  // The completed string is the input as given, counted in characters. Its truncation status does
  // not change what the call returns.
  Copiar(cadena, salida, capacidadSalida, largoSalida, true);
  // What SQL Server says at every login; it is not an error.
  const std::string base = conexion->atributos["DATABASE"];
  // Without DATABASE the login succeeds quietly. With it, the two 01000 records turn the result
  // into SQL_SUCCESS_WITH_INFO.
  if (base.empty()) return SQL_SUCCESS;
  conexion->diagnosticos.push_back(
      {"01000", 5701, kPrefijo + std::string("Changed database context to '") + base + "'."});
  conexion->diagnosticos.push_back(
      {"01000", 5703, kPrefijo + std::string("Changed language setting to us_english.")});
  return SQL_SUCCESS_WITH_INFO;
}

// Only logs the event. The script, its remaining batches and cortada are all kept.
SQLRETURN SQL_API SQLDisconnect(SQLHDBC handle) {
  Anotar(*ConexionDe(handle), "DESCONECTAR");
  return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLSetConnectAttrW(SQLHDBC handle, SQLINTEGER atributo, SQLPOINTER valor,
                                     SQLINTEGER largo) {
  Conexion* conexion = ConexionDe(handle);
  conexion->diagnosticos.clear();
  // Integer attributes arrive in the pointer value itself.
  const auto numero = reinterpret_cast<SQLULEN>(valor);
  // The catalog is text whose length is given in bytes, while Texto counts characters, so 12 bytes
  // become 6 characters.
  if (atributo == SQL_ATTR_CURRENT_CATALOG) {
    if (conexion->guion.sinCatalogos) {
      return Fallar(conexion, "HYC00", 0, "Optional feature not implemented");
    }
    Anotar(
        *conexion,
        "ATRIBUTO CURRENT_CATALOG " +
            Texto(static_cast<SQLWCHAR*>(valor),
                  largo == SQL_NTS ? SQL_NTS : largo / static_cast<SQLINTEGER>(sizeof(SQLWCHAR))));
    return SQL_SUCCESS;
  }
  // With NIVELES in the script, any level outside it is refused with HYC00 and is not logged.
  // Without NIVELES, every level is accepted.
  if (atributo == SQL_ATTR_TXN_ISOLATION && conexion->guion.niveles &&
      !conexion->guion.niveles->contains(static_cast<long>(numero))) {
    return Fallar(conexion, "HYC00", 0, "Optional feature not implemented");
  }
  // Turning autocommit off logs, for example, "ATRIBUTO AUTOCOMMIT 0".
  if (const char* nombre = NombreAtributo(atributo)) {
    Anotar(*conexion, std::string("ATRIBUTO ") + nombre + " " + std::to_string(numero));
  }
  return SQL_SUCCESS;
}

// Writes 0 for every attribute.
SQLRETURN SQL_API SQLGetConnectAttrW(SQLHDBC, SQLINTEGER, SQLPOINTER valor, SQLINTEGER,
                                     SQLINTEGER*) {
  if (valor != nullptr) *static_cast<SQLUINTEGER*>(valor) = 0;
  return SQL_SUCCESS;
}

// Text answers are counted in bytes, as SQLGetInfo counts them. The DBMS name comes from the
// script, and the database and server names come from the connection string.
SQLRETURN SQL_API SQLGetInfoW(SQLHDBC handle, SQLUSMALLINT dato, SQLPOINTER valor,
                              SQLSMALLINT capacidad, SQLSMALLINT* largo) {
  Conexion* conexion = ConexionDe(handle);
  const auto texto = [&](const std::string& respuesta) {
    return Copiar(respuesta, valor, capacidad, largo, false);
  };
  switch (dato) {
    case SQL_DBMS_NAME:
      return texto(conexion->guion.dbms);
    case SQL_DBMS_VER:
      return texto("16.00.1000");
    case SQL_DRIVER_ODBC_VER:
      return texto("03.80");
    case SQL_DRIVER_NAME:
      return texto("libtolvane_odbc_prueba.so");
    case SQL_DRIVER_VER:
      return texto("01.00.0000");
    case SQL_DATABASE_NAME:
      return texto(conexion->atributos["DATABASE"]);
    case SQL_SERVER_NAME:
      return texto(conexion->atributos["SERVER"]);
    // Any other item is answered with 0. A buffer of at least 4 bytes receives an SQLUINTEGER, and
    // a smaller one receives an SQLUSMALLINT.
    default:
      if (valor != nullptr && capacidad >= static_cast<SQLSMALLINT>(sizeof(SQLUINTEGER))) {
        *static_cast<SQLUINTEGER*>(valor) = 0;
      } else if (valor != nullptr) {
        *static_cast<SQLUSMALLINT*>(valor) = 0;
      }
      return SQL_SUCCESS;
  }
}

// Only SQL_ATTR_QUERY_TIMEOUT is kept and logged, for example "TIEMPO 30". Other attributes are
// accepted and dropped.
SQLRETURN SQL_API SQLSetStmtAttrW(SQLHSTMT handle, SQLINTEGER atributo, SQLPOINTER valor,
                                  SQLINTEGER) {
  Sentencia* sentencia = SentenciaDe(handle);
  if (atributo == SQL_ATTR_QUERY_TIMEOUT) {
    sentencia->tiempoEspera = reinterpret_cast<SQLULEN>(valor);
    Anotar(*sentencia->conexion, "TIEMPO " + std::to_string(sentencia->tiempoEspera));
  }
  return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLGetStmtAttrW(SQLHSTMT handle, SQLINTEGER atributo, SQLPOINTER valor,
                                  SQLINTEGER, SQLINTEGER*) {
  Sentencia* sentencia = SentenciaDe(handle);
  if (valor == nullptr) return SQL_SUCCESS;
  switch (atributo) {
    // The four descriptor attributes are consecutive, so subtracting the first one gives indexes 0
    // to 3.
    case SQL_ATTR_APP_ROW_DESC:
    case SQL_ATTR_APP_PARAM_DESC:
    case SQL_ATTR_IMP_ROW_DESC:
    case SQL_ATTR_IMP_PARAM_DESC:
      *static_cast<SQLHANDLE*>(valor) = &sentencia->descriptores[atributo - SQL_ATTR_APP_ROW_DESC];
      return SQL_SUCCESS;
    case SQL_ATTR_QUERY_TIMEOUT:
      *static_cast<SQLULEN*>(valor) = sentencia->tiempoEspera;
      return SQL_SUCCESS;
    default:
      *static_cast<SQLULEN*>(valor) = 0;
      return SQL_SUCCESS;
  }
}

// Each call takes the next LOTE in script order, whatever the SQL says. A script with two batches
// answers the first two executes, and a third execute fails with HY000.
SQLRETURN SQL_API SQLExecDirectW(SQLHSTMT handle, SQLWCHAR* texto, SQLINTEGER largo) {
  Sentencia* sentencia = SentenciaDe(handle);
  Conexion& conexion = *sentencia->conexion;
  sentencia->diagnosticos.clear();
  sentencia->lote.clear();
  // A cut link fails before the SQL is logged, so the log shows no line for this batch.
  if (conexion.cortada) return Fallar(sentencia, "08S01", 0, "Communication link failure");
  const std::string sql = Texto(texto, largo);
  Anotar(conexion, "EJECUTAR " + sql);
  if (conexion.guion.lotes.empty()) {
    return Fallar(sentencia, "HY000", 0, "El guion no tiene respuesta para: " + sql);
  }
  // Moved out of the script, so each batch answers exactly one execute.
  sentencia->lote = std::move(conexion.guion.lotes.front());
  conexion.guion.lotes.pop_front();
  return Responder(sentencia, 0);
}

// Only direct execution has scripted answers.
SQLRETURN SQL_API SQLPrepareW(SQLHSTMT handle, SQLWCHAR*, SQLINTEGER) {
  return Fallar(SentenciaDe(handle), "HYC00", 0, "Optional feature not implemented");
}

SQLRETURN SQL_API SQLMoreResults(SQLHSTMT handle) {
  Sentencia* sentencia = SentenciaDe(handle);
  sentencia->diagnosticos.clear();
  if (sentencia->conexion->cortada) {
    return Fallar(sentencia, "08S01", 0, "Communication link failure");
  }
  // min keeps the index at the end. With two results, the calls after execute reach result 1 and
  // then index 2, which gives SQL_NO_DATA, and any further call stays there.
  return Responder(sentencia, std::min(sentencia->resultado + 1, sentencia->lote.size()));
}

// Only a result without columns reports its count. A result set, or no current result, gives -1,
// as does a RESULTADO without filas=.
SQLRETURN SQL_API SQLRowCount(SQLHSTMT handle, SQLLEN* filas) {
  const Resultado* resultado = Actual(SentenciaDe(handle));
  *filas = resultado != nullptr && resultado->columnas.empty() ? resultado->filas : -1;
  return SQL_SUCCESS;
}

// Gives 0 when there is no current result.
SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT handle, SQLSMALLINT* columnas) {
  const Resultado* resultado = Actual(SentenciaDe(handle));
  *columnas = resultado != nullptr ? static_cast<SQLSMALLINT>(resultado->columnas.size()) : 0;
  return SQL_SUCCESS;
}

// Every column is described as a nullable SQL_WVARCHAR of 255, named from the script. numero is
// 1-based, and the name's length is counted in characters.
SQLRETURN SQL_API SQLDescribeColW(SQLHSTMT handle, SQLUSMALLINT numero, SQLWCHAR* nombre,
                                  SQLSMALLINT capacidad, SQLSMALLINT* largo, SQLSMALLINT* tipo,
                                  SQLULEN* tamano, SQLSMALLINT* decimales, SQLSMALLINT* nulos) {
  const Resultado* resultado = Actual(SentenciaDe(handle));
  if (resultado == nullptr || numero == 0 || numero > resultado->columnas.size()) {
    return Fallar(SentenciaDe(handle), "07009", 0, "Invalid descriptor index");
  }
  if (tipo != nullptr) *tipo = SQL_WVARCHAR;
  if (tamano != nullptr) *tamano = 255;
  if (decimales != nullptr) *decimales = 0;
  if (nulos != nullptr) *nulos = SQL_NULLABLE;
  return Copiar(resultado->columnas[numero - 1u], nombre, capacidad, largo, true);
}

// Every field of every column answers the text "nvarchar" with a number of 0.
SQLRETURN SQL_API SQLColAttributeW(SQLHSTMT, SQLUSMALLINT, SQLUSMALLINT, SQLPOINTER texto,
                                   SQLSMALLINT capacidad, SQLSMALLINT* largo, SQLLEN* numero) {
  if (numero != nullptr) *numero = 0;
  return Copiar("nvarchar", texto, capacidad, largo, false);
}

// After a fetch, fila is the 1-based number of the current row. With two FILA lines the third
// fetch gives SQL_NO_DATA, and a result with no rows gives it at once.
SQLRETURN SQL_API SQLFetch(SQLHSTMT handle) {
  Sentencia* sentencia = SentenciaDe(handle);
  const Resultado* resultado = Actual(sentencia);
  if (resultado == nullptr || sentencia->fila >= resultado->datos.size()) return SQL_NO_DATA;
  ++sentencia->fila;
  return SQL_SUCCESS;
}

// Works only for SQL_C_WCHAR after a fetch, and numero is 1-based. The indicator receives the
// whole length in bytes, so "Pesos" gives 10.
SQLRETURN SQL_API SQLGetData(SQLHSTMT handle, SQLUSMALLINT numero, SQLSMALLINT tipoC,
                             SQLPOINTER destino, SQLLEN capacidad, SQLLEN* indicador) {
  Sentencia* sentencia = SentenciaDe(handle);
  const Resultado* resultado = Actual(sentencia);
  if (resultado == nullptr || sentencia->fila == 0 || tipoC != SQL_C_WCHAR) {
    return Fallar(sentencia, "HY000", 0, "Only text columns of the current row can be read");
  }
  const auto& celda = resultado->datos[sentencia->fila - 1].at(numero - 1u);
  // A \N cell in the script is reported as SQL_NULL_DATA.
  if (!celda) {
    *indicador = SQL_NULL_DATA;
    return SQL_SUCCESS;
  }
  return Copiar(*celda, destino, static_cast<SQLINTEGER>(capacidad), indicador, false);
}

// Drops the batch, so afterwards SQLNumResultCols gives 0 and SQLFetch gives SQL_NO_DATA. The
// script's remaining batches are untouched.
SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT handle, SQLUSMALLINT) {
  SentenciaDe(handle)->lote.clear();
  return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLCloseCursor(SQLHSTMT handle) {
  SentenciaDe(handle)->lote.clear();
  return SQL_SUCCESS;
}

// Only logs the event. Any value other than SQL_COMMIT is logged as ROLLBACK.
SQLRETURN SQL_API SQLEndTran(SQLSMALLINT, SQLHANDLE handle, SQLSMALLINT como) {
  Anotar(*ConexionDe(handle),
         std::string("FIN_TRANSACCION ") + (como == SQL_COMMIT ? "COMMIT" : "ROLLBACK"));
  return SQL_SUCCESS;
}

// Records are 1-based, and a number outside them gives SQL_NO_DATA. The message is counted in
// characters.
SQLRETURN SQL_API SQLGetDiagRecW(SQLSMALLINT, SQLHANDLE handle, SQLSMALLINT numero,
                                 SQLWCHAR* estado, SQLINTEGER* nativo, SQLWCHAR* mensaje,
                                 SQLSMALLINT capacidad, SQLSMALLINT* largo) {
  const auto& diagnosticos = De(handle)->diagnosticos;
  if (numero < 1 || static_cast<std::size_t>(numero) > diagnosticos.size()) return SQL_NO_DATA;
  const Diagnostico& diagnostico = diagnosticos[static_cast<std::size_t>(numero) - 1];
  if (estado != nullptr)
    Copiar(diagnostico.estado, estado, 6, static_cast<SQLSMALLINT*>(nullptr), true);
  if (nativo != nullptr) *nativo = diagnostico.nativo;
  return Copiar(diagnostico.mensaje, mensaje, capacidad, largo, true);
}

// Text fields are counted in bytes. Every field not handled below answers an empty string.
SQLRETURN SQL_API SQLGetDiagFieldW(SQLSMALLINT, SQLHANDLE handle, SQLSMALLINT numero,
                                   SQLSMALLINT campo, SQLPOINTER valor, SQLSMALLINT capacidad,
                                   SQLSMALLINT* largo) {
  const auto& diagnosticos = De(handle)->diagnosticos;
  // SQL_DIAG_NUMBER is a header field, so it is answered before the record number is checked, and
  // that number is ignored.
  if (campo == SQL_DIAG_NUMBER) {
    *static_cast<SQLINTEGER*>(valor) = static_cast<SQLINTEGER>(diagnosticos.size());
    return SQL_SUCCESS;
  }
  if (numero < 1 || static_cast<std::size_t>(numero) > diagnosticos.size()) return SQL_NO_DATA;
  const Diagnostico& diagnostico = diagnosticos[static_cast<std::size_t>(numero) - 1];
  switch (campo) {
    case SQL_DIAG_SQLSTATE:
      return Copiar(diagnostico.estado, valor, capacidad, largo, false);
    case SQL_DIAG_NATIVE:
      *static_cast<SQLINTEGER*>(valor) = diagnostico.nativo;
      return SQL_SUCCESS;
    case SQL_DIAG_MESSAGE_TEXT:
      return Copiar(diagnostico.mensaje, valor, capacidad, largo, false);
    case SQL_DIAG_CLASS_ORIGIN:
    case SQL_DIAG_SUBCLASS_ORIGIN:
      return Copiar("ODBC 3.0", valor, capacidad, largo, false);
    default:
      return Copiar("", valor, capacidad, largo, false);
  }
}

}  // extern "C"

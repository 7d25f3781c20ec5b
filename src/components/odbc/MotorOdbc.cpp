/*
 * Runs statements and batches against an ODBC source, choosing per engine how SQL is sent. The
 * constructor connects and recognises the engine. For SQLite it then reconnects with the driver's
 * own lock wait shortened and probes whether UTF-16 text survives a round trip. Every statement
 * gets a fresh statement handle (NuevaSentencia) and goes through Correr, which prepares and binds
 * when there are parameters; on SQLite, Correr retries while the database is locked. Queries read
 * all their rows at once into a CursorOdbc. SQL Server batches go whole and are walked by
 * RecorrerLote, while other engines' batches are split and run one statement at a time, with
 * transaction statements handed to TransaccionesOdbc.
 */
#include "components/odbc/MotorOdbc.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <thread>

#include "base/ErrorEjecucion.h"
#include "base/Texto.h"
#include "components/dialecto/DivisionLote.h"
#include "components/dialecto/ErroresSqlite.h"
#include "components/odbc/CadenaConexion.h"
#include "components/odbc/ConexionOdbc.h"
#include "components/odbc/CursorOdbc.h"
#include "components/odbc/RecorridoLote.h"
#include "components/odbc/Utf16.h"
#include "components/odbc/ValoresOdbc.h"

namespace tolvane {
namespace {

constexpr int kLeerNoConfirmado = 256;  // ADO's adXactReadUncommitted
// The pause between attempts at a locked SQLite database.
constexpr auto kPausaBloqueo = std::chrono::milliseconds(20);

bool EsTransaccion(ClaseSentencia clase) {
  // These statements never go to the driver as queries: Modificacion hands them to
  // TransaccionesOdbc, and Consultar refuses them.
  return clase == ClaseSentencia::kComenzar || clase == ClaseSentencia::kConfirmar ||
         clase == ClaseSentencia::kDeshacer;
}

bool SinConexion(const std::vector<RegistroOdbc>& registros) {
  for (const RegistroOdbc& registro : registros) {
    // SQLSTATE class 08 is the SQL standard's connection exception class.
    if (registro.estado.starts_with("08")) return true;
  }
  return false;
}

bool SinConexion(const ErrorEjecucion& error) {
  if (const auto* deBase = dynamic_cast<const ErrorDeBase*>(&error)) {
    for (const ErrorAdo& registro : deBase->Registros()) {
      if (registro.SQLState.starts_with("08")) return true;
    }
  }
  return false;
}

bool Bloqueada(const std::vector<RegistroOdbc>& registros) {
  for (const RegistroOdbc& registro : registros) {
    // SQLite's busy and locked codes, which the driver passes as native codes under HY000.
    if (registro.estado == "HY000" && (registro.nativo == codigo_sqlite::kOcupada ||
                                       registro.nativo == codigo_sqlite::kBloqueada)) {
      return true;
    }
  }
  return false;
}

void Registrar(const ErrorEjecucion& error, Errores& errores) {
  if (const auto* deBase = dynamic_cast<const ErrorDeBase*>(&error)) {
    for (const ErrorAdo& registro : deBase->Registros()) errores.Agregar(registro);
  } else {
    // An error without ODBC records keeps its number and description, under SQLSTATE HY000 and
    // source "ODBC".
    errores.Agregar({error.Numero(), error.Descripcion(), 0, "HY000", "ODBC"});
  }
}

// The connection string of a SQLite source with the driver's own lock wait
// at a millisecond (its "Timeout" attribute).
std::string SinEsperaDelDriver(const std::string& cadena) {
  std::vector<AtributoCadena> atributos;
  for (AtributoCadena& atributo : LeerAtributos(cadena)) {
    // Every Timeout key is dropped, in any case, so exactly one remains;
    // "Database=a.db;timeout=5000" keeps Database=a.db and gets Timeout=1.
    if (!IgualesSinMayusculas(atributo.clave, "Timeout")) atributos.push_back(std::move(atributo));
  }
  atributos.push_back({"Timeout", "1"});
  return EscribirAtributos(atributos);
}

SQLRETURN FijarAtributo(const Manejador& conexion, SQLINTEGER atributo, SQLULEN valor) {
  // Uses the wide entry point whatever the connection's set. An integer attribute travels in the
  // pointer argument, and its length is ignored.
  return SQLSetConnectAttrW(conexion.get(), atributo, reinterpret_cast<SQLPOINTER>(valor), 0);
}

// ADO's isolation level and the stricter ones after it, as the driver names them.
std::vector<SQLULEN> NivelesDesde(int nivel) {
  static constexpr struct {
    int ado;
    SQLULEN odbc;
  } kNiveles[] = {
      {kLeerNoConfirmado, SQL_TXN_READ_UNCOMMITTED},
      {4096, SQL_TXN_READ_COMMITTED},
      {65536, SQL_TXN_REPEATABLE_READ},
      {1048576, SQL_TXN_SERIALIZABLE},
  };
  // kNiveles is ordered from least to most strict, so the result is too. For example, nivel 4096
  // gives read committed, repeatable read and serializable; 300 starts at read committed; anything
  // above 1048576 gives an empty list.
  std::vector<SQLULEN> niveles;
  for (const auto& candidato : kNiveles) {
    if (candidato.ado >= nivel) niveles.push_back(candidato.odbc);
  }
  return niveles;
}

}  // namespace

// One statement on its way to the driver, with the buffers of its parameters.
struct MotorOdbc::Ejecucion {
  std::unique_ptr<Manejador> sentencia;
  std::string texto;
  std::span<const Valor> parametros;
  // Bound parameters are read from these buffers when SQLExecute runs, so they live as long as the
  // statement run.
  ParametrosOdbc buffers;
};

MotorOdbc::MotorOdbc(const Plataforma& sistema, const DatosConexion& datos)
    : datos_(datos),
      regional_(sistema.regional),
      cadena_(ComponerCadenaOdbc(datos, *sistema.ambiente)),
      traductor_(false, cadena_, datos.password),
      tiempoEspera_(datos.tiempoEsperaSegundos) {
  // The order matters: transacciones_ is built last because AbrirComoSqlite replaces conexion_,
  // and the callback must run statements through this same object.
  conexion_ = ConectarOdbc(cadena_, tiempoEspera_, traductor_);
  ReconocerMotor();
  if (dialecto_ == Dialecto::kSqlite) AbrirComoSqlite();
  transacciones_.emplace(
      conexion_, traductor_, dialecto_ == Dialecto::kSqlite,
      [this](const std::string& sql, const std::string& contexto) { Directo(sql, contexto); });
}

MotorOdbc::~MotorOdbc() = default;

void MotorOdbc::AbrirComoSqlite() {
  // The first connection is dropped before the second one opens.
  conexion_.reset();
  conexion_ = ConectarOdbc(SinEsperaDelDriver(cadena_), tiempoEspera_, traductor_);
  traductor_ = TraductorErrores(true, cadena_, datos_.password);
  // The probe runs through the default wide entry points. If the text does not survive, the
  // connection switches to UTF-8, and only statement handles made from then on inherit it.
  if (!TextoIntacto()) conexion_->Juego(JuegoCaracteres::kUtf8);
  // As the embedded backend opens its files: a file that is no database
  // fails now rather than at the first statement.
  const std::string contexto = "base de datos '" + archivoSqlite_ + "'";
  Directo("SELECT 1 FROM sqlite_master LIMIT 1", contexto);
  Directo("PRAGMA foreign_keys = ON", contexto);
}

bool MotorOdbc::TextoIntacto() {
  constexpr std::string_view kPrueba = "€ñ";
  std::vector<Valor> fila;
  const auto cursor = Consultar("SELECT '" + std::string(kPrueba) + "' AS x");
  // A probe that returns no row counts as not intact.
  return cursor->Siguiente(fila) && fila.at(0) == Valor(std::string(kPrueba));
}

void MotorOdbc::ReconocerMotor() {
  const std::string dbms = InfoTexto(*conexion_, SQL_DBMS_NAME);
  // Names are matched as case-insensitive substrings in this order. Oracle keeps the kOtro dialect
  // and only gets a display name.
  if (BuscarSinMayusculas(dbms, "SQL Server") != std::string::npos) {
    dialecto_ = Dialecto::kSqlServer;
    nombreMotor_ = "SQL Server";
  } else if (BuscarSinMayusculas(dbms, "SQLite") != std::string::npos) {
    dialecto_ = Dialecto::kSqlite;
    nombreMotor_ = "SQLite";
    archivoSqlite_ = InfoTexto(*conexion_, SQL_DATABASE_NAME);
  } else if (BuscarSinMayusculas(dbms, "Oracle") != std::string::npos) {
    nombreMotor_ = "Oracle";
  } else {
    nombreMotor_ = dbms;
  }
}

std::unique_ptr<Manejador> MotorOdbc::NuevaSentencia() const {
  // As a child of the connection, the statement inherits its character set and keeps the
  // connection alive.
  auto sentencia = std::make_unique<Manejador>(SQL_HANDLE_STMT, conexion_);
  // SQLite gets no query time-out: EsperandoBloqueo does the lock waiting itself. On other
  // engines, 0 becomes kEsperaSinLimiteSegundos.
  if (dialecto_ != Dialecto::kSqlite) {
    // A driver without time-outs refuses; the statement runs anyway.
    const auto segundos =
        static_cast<SQLULEN>(tiempoEspera_ > 0 ? tiempoEspera_ : kEsperaSinLimiteSegundos);
    SQLSetStmtAttrW(sentencia->get(), SQL_ATTR_QUERY_TIMEOUT,
                    reinterpret_cast<SQLPOINTER>(segundos), 0);
  }
  return sentencia;
}

SQLRETURN MotorOdbc::EsperandoBloqueo(const Manejador& sentencia,
                                      const std::function<SQLRETURN()>& llamada) {
  // Only an SQL_ERROR whose records show SQLite busy or locked is retried. The time-out is read on
  // each call, so FijarTiempoEspera applies from the next statement.
  if (dialecto_ != Dialecto::kSqlite) return llamada();
  const int segundos = tiempoEspera_ > 0 ? tiempoEspera_ : kEsperaSinLimiteSegundos;
  // With a time-out of 5 the deadline is five seconds away, giving about 250 attempts 20 ms apart.
  // The last attempt's code is returned with its records still on the handle.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
  for (;;) {
    const SQLRETURN rc = llamada();
    if (rc != SQL_ERROR || !Bloqueada(sentencia.Diagnosticos()) ||
        std::chrono::steady_clock::now() >= limite) {
      return rc;
    }
    std::this_thread::sleep_for(kPausaBloqueo);
  }
}

SQLRETURN MotorOdbc::Correr(Ejecucion& ejecucion) {
  const Manejador& sentencia = *ejecucion.sentencia;
  // Every attempt is traced: what the driver was sent.
  const auto trazar = [&] {
    if (datos_.traza) datos_.traza->Trazar("ODBC", ejecucion.texto);
  };
  // Without parameters the text is sent in a single SQLExecDirect call. With parameters it is
  // prepared, bound and executed; SQLExecute is not traced because the prepare already traced that
  // text.
  if (ejecucion.parametros.empty()) {
    return EsperandoBloqueo(sentencia, [&] {
      trazar();
      return sentencia.EjecutarDirecto(ejecucion.texto);
    });
  }
  SQLRETURN rc = EsperandoBloqueo(sentencia, [&] {
    trazar();
    return sentencia.Preparar(ejecucion.texto);
  });
  if (!Exito(rc)) return rc;
  rc = ejecucion.buffers.Vincular(sentencia, ejecucion.parametros, dialecto_ == Dialecto::kSqlite);
  if (!Exito(rc)) return rc;
  return EsperandoBloqueo(sentencia, [&] { return SQLExecute(sentencia.get()); });
}

namespace {

// Raises the errors that a call left, if any; warnings pass.
void Comprobar(SQLRETURN rc, const Manejador& sentencia, const TraductorErrores& traductor,
               std::string_view contexto) {
  // A code such as SQL_SUCCESS_WITH_INFO or SQL_NO_DATA still goes to the translator, marked as no
  // error, and only a non-empty list of errors raises.
  if (rc == SQL_SUCCESS) return;
  std::vector<ErrorAdo> errores = traductor.Errores(rc == SQL_ERROR || rc == SQL_INVALID_HANDLE,
                                                    sentencia.Diagnosticos(), contexto);
  if (!errores.empty()) throw ErrorDeBase(std::move(errores));
}

}  // namespace

std::string MotorOdbc::Texto(const SentenciaSqlite& sentencia) const {
  // SQLite receives the translated text; every other engine receives the statement as written.
  return dialecto_ == Dialecto::kSqlite ? sentencia.texto : sentencia.original;
}

SentenciaSqlite MotorOdbc::UnaSentencia(std::string_view sql) const {
  // SQL Server gets the text as a single statement, neither translated nor split.
  if (dialecto_ == Dialecto::kSqlServer) {
    SentenciaSqlite tal{std::string(sql), std::string(sql)};
    return tal;
  }
  std::vector<SentenciaSqlite> sentencias = TraducirLote(sql);
  if (sentencias.size() != 1) {
    throw ErrorDeBase({ErrorCantidadDeSentencias(sentencias.size(), ContextoDeSentencia(sql, 0))});
  }
  // A translation failure matters only on SQLite, since other engines run the original text.
  if (dialecto_ == Dialecto::kSqlite && sentencias[0].fallo != FalloTraduccion::kNinguno) {
    throw ErrorDeBase(
        {ErrorDeTraduccion(sentencias[0], ContextoDeSentencia(sentencias[0].original, 0))});
  }
  return std::move(sentencias[0]);
}

std::unique_ptr<Cursor> MotorOdbc::Consultar(std::string_view sql,
                                             std::span<const Valor> parametros) {
  const SentenciaSqlite sentencia = UnaSentencia(sql);
  const std::string contexto = ContextoDeSentencia(sql, 0);
  // A query may not open or close a transaction, because transaction statements must go through
  // TransaccionesOdbc to be counted.
  if (EsTransaccion(sentencia.clase)) {
    throw ErrorEjecucion(nro_error::kLlamadaNoValida,
                         "Una consulta no abre ni cierra transacciones: " + contexto);
  }
  Ejecucion ejecucion{NuevaSentencia(), Texto(sentencia), parametros, {}};
  SQLRETURN rc = Correr(ejecucion);
  const Manejador& st = *ejecucion.sentencia;
  Comprobar(rc, st, traductor_, contexto);
  // The first result that has rows: a batch may change rows before it.
  std::vector<ColumnaOdbc> columnas = DescribirColumnas(st, dialecto_ == Dialecto::kSqlite);
  // Skips row counts from earlier statements until a result has columns or the results run out. In
  // the second case the cursor has no columns and no rows.
  while (columnas.empty() && rc != SQL_NO_DATA) {
    rc = SQLMoreResults(st.get());
    Comprobar(rc, st, traductor_, contexto);
    if (rc != SQL_NO_DATA) columnas = DescribirColumnas(st, dialecto_ == Dialecto::kSqlite);
  }
  std::deque<std::vector<Valor>> filas;
  // rc is assigned in the condition; each column is then read by LeerColumna, and each read is
  // checked.
  while (!columnas.empty() && (rc = SQLFetch(st.get())) != SQL_NO_DATA) {
    Comprobar(rc, st, traductor_, contexto);
    std::vector<Valor> fila(columnas.size());
    for (std::size_t i = 0; i < columnas.size(); ++i) {
      Comprobar(LeerColumna(st, static_cast<SQLUSMALLINT>(i + 1), columnas[i].clase, fila[i]), st,
                traductor_, contexto);
    }
    filas.push_back(std::move(fila));
  }
  std::vector<std::string> nombres;
  for (ColumnaOdbc& columna : columnas) nombres.push_back(std::move(columna.nombre));
  return std::make_unique<CursorOdbc>(std::move(nombres), std::move(filas));
}

long MotorOdbc::EjecutarSentencia(std::string_view sql, std::span<const Valor> parametros) {
  // A fresh `total` means SQLite reads total_changes() once before this statement.
  std::optional<long> total;
  return Modificacion(UnaSentencia(sql), parametros, ContextoDeSentencia(sql, 0), total);
}

long MotorOdbc::Modificacion(const SentenciaSqlite& sentencia, std::span<const Valor> parametros,
                             const std::string& contexto, std::optional<long>& total) {
  if (EsTransaccion(sentencia.clase)) {
    transacciones_->Aplicar(sentencia.clase, contexto);
    return 0;
  }
  // SQLite's driver counts only the rows a statement changed itself, none
  // for a view whose trigger changes them; the connection's total counts all.
  const bool contarTotal =
      dialecto_ == Dialecto::kSqlite && sentencia.clase == ClaseSentencia::kModificacion;
  if (contarTotal && !total) total = TotalDeCambios();
  Ejecucion ejecucion{NuevaSentencia(), Texto(sentencia), parametros, {}};
  const SQLRETURN rc = Correr(ejecucion);
  Comprobar(rc, *ejecucion.sentencia, traductor_, contexto);
  SQLLEN filas = 0;
  // SQL_NO_DATA (nothing matched), a failed SQLRowCount and an unknown count of -1 all give 0.
  if (rc == SQL_NO_DATA || !Exito(SQLRowCount(ejecucion.sentencia->get(), &filas)) || filas < 0) {
    filas = 0;
  }
  if (!contarTotal) return static_cast<long>(filas);
  const long antes = *total;
  total = TotalDeCambios();
  // Worked example: total 10 before, a driver count of 0 for a view changed by its trigger, and 13
  // after give 3. `total` keeps 13, so the next statement of a batch uses it as its "before"
  // without another query.
  return filas > 0 ? static_cast<long>(filas) : *total - antes;
}

long MotorOdbc::TotalDeCambios() {
  const auto cursor = Consultar("SELECT total_changes() AS total");
  std::vector<Valor> fila;
  // An empty result gives 0.
  return cursor->Siguiente(fila) ? static_cast<long>(fila.at(0).AEntero(regional_)) : 0;
}

void MotorOdbc::EjecutarLote(std::string_view lote, Errores& errores, long& afectados) {
  if (dialecto_ == Dialecto::kSqlServer) {
    LoteDelServidor(lote, errores, afectados);
  } else {
    LoteDividido(lote, errores, afectados);
  }
}

void MotorOdbc::LoteDelServidor(std::string_view lote, Errores& errores, long& afectados) {
  Ejecucion ejecucion{NuevaSentencia(), std::string(lote), {}, {}};
  const SQLRETURN rc = Correr(ejecucion);
  const Manejador& sentencia = *ejecucion.sentencia;
  if (rc == SQL_ERROR) {
    // Without a connection the batch never reached the server.
    const std::vector<RegistroOdbc> registros = sentencia.Diagnosticos();
    // Only a lost connection on the first result raises; every other error is collected by
    // RecorrerLote.
    if (SinConexion(registros)) throw ErrorDeBase(traductor_.Errores(true, registros, {}));
  }
  // The number of statements from DividirLote bounds how many identical failures in a row
  // RecorrerLote accepts.
  RecorrerLote(sentencia, rc, DividirLote(lote).size(), traductor_, errores, afectados);
}

void MotorOdbc::LoteDividido(std::string_view lote, Errores& errores, long& afectados) {
  afectados = 0;
  const std::vector<SentenciaSqlite> sentencias = TraducirLote(lote);
  std::optional<long> total;  // SQLite's count of changes, after the last statement
  bool enviada = false;
  for (std::size_t i = 0; i < sentencias.size(); ++i) {
    const SentenciaSqlite& sentencia = sentencias[i];
    const std::string contexto = ContextoDeSentencia(sentencia.original, i + 1);
    // A statement that fails translation is recorded and never sent, so it does not set `enviada`.
    if (dialecto_ == Dialecto::kSqlite && sentencia.fallo != FalloTraduccion::kNinguno) {
      errores.Agregar(ErrorDeTraduccion(sentencia, contexto));
      continue;
    }
    try {
      afectados += Modificacion(sentencia, {}, contexto, total);
    } catch (const ErrorEjecucion& error) {
      // If statement 1 fails translation and statement 2 loses the connection, the error is
      // raised, because nothing reached the server. Once something was sent, the loss is recorded
      // and the batch stops.
      if (SinConexion(error) && !enviada) throw;  // nothing of the batch ran
      Registrar(error, errores);
      if (SinConexion(error)) return;
    }
    enviada = true;
  }
}

void MotorOdbc::Directo(const std::string& sql, const std::string& contexto) {
  Ejecucion ejecucion{NuevaSentencia(), sql, {}, {}};
  // Errors are raised with `contexto` as the place they happened.
  Comprobar(Correr(ejecucion), *ejecucion.sentencia, traductor_, contexto);
}

bool MotorOdbc::EsBasePropia(const std::string& base) const {
  // Comparisons ignore case. For "/data/ventas.db" both "ventas" and the whole path are accepted,
  // as well as the configured database name, trimmed.
  return IgualesSinMayusculas(base, Recortar(datos_.baseDeDatos)) ||
         (!archivoSqlite_.empty() &&
          (IgualesSinMayusculas(base, archivoSqlite_) ||
           IgualesSinMayusculas(base, std::filesystem::path(archivoSqlite_).stem().string())));
}

void MotorOdbc::FijarBaseDefecto(const std::string& base) {
  const std::string pedida = Recortar(base);
  if (dialecto_ != Dialecto::kSqlite) {
    std::u16string texto = AUtf16(pedida);
    const SQLRETURN rc =
        SQLSetConnectAttrW(conexion_->get(), SQL_ATTR_CURRENT_CATALOG, Ancho(texto),
                           static_cast<SQLINTEGER>(texto.size() * sizeof(char16_t)));
    const std::vector<RegistroOdbc> registros = conexion_->Diagnosticos();
    bool ignorado = false;  // "option value changed": the driver has no catalogs
    // A success with 01S02 means the driver kept its own value, so the name must then be the
    // source's own.
    for (const RegistroOdbc& registro : registros) ignorado |= registro.estado == "01S02";
    if (Exito(rc) && !ignorado) return;
    // An SQL_ERROR for the source's own name falls through and is accepted. For any other name the
    // driver's records are passed to Fallar.
    if (rc == SQL_ERROR && !EsBasePropia(pedida)) {
      traductor_.Fallar(registros, "No se pudo pasar a la base de datos '" + pedida + "'");
    }
  }
  if (!EsBasePropia(pedida)) {
    // The refusal names the configured database, or the SQLite file when none is configured.
    throw ErrorDeBase({ErrorOtraBase(pedida, Recortar(datos_.baseDeDatos).empty()
                                                 ? archivoSqlite_
                                                 : Recortar(datos_.baseDeDatos))});
  }
}

void MotorOdbc::FijarAislamiento(int nivel) {
  if (nivel < 0) return;  // adXactUnspecified: the driver's own
  if (dialecto_ == Dialecto::kSqlite) {
    // SQLite has only the read_uncommitted switch, so every level other than 256 turns it off.
    Directo(
        nivel == kLeerNoConfirmado ? "PRAGMA read_uncommitted = 1" : "PRAGMA read_uncommitted = 0",
        "nivel de aislamiento");
    return;
  }
  std::vector<RegistroOdbc> registros;
  // The first level the driver accepts wins. Only the records of the last refusal are kept, and
  // when no refusal left records nothing is raised.
  for (const SQLULEN odbc : NivelesDesde(nivel)) {
    if (Exito(FijarAtributo(*conexion_, SQL_ATTR_TXN_ISOLATION, odbc))) return;
    registros = conexion_->Diagnosticos();
  }
  if (!registros.empty()) {
    traductor_.Fallar(registros,
                      "El servidor no acepta el nivel de aislamiento " + std::to_string(nivel));
  }
}

}  // namespace tolvane

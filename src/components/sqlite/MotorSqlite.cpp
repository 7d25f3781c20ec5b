#include "components/sqlite/MotorSqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>

#include "base/ErrorEjecucion.h"
#include "base/Texto.h"
#include "base/Utilidades.h"
#include "components/dialecto/ErroresSqlite.h"
#include "components/dialecto/LectorLote.h"
#include "components/sqlite/CursorSqlite.h"
#include "components/sqlite/DisparadoresSqlite.h"
#include "components/sqlite/EsquemaEstacion.h"
#include "components/sqlite/InsercionPorTabla.h"
#include "components/sqlite/TrazaSqlite.h"
#include "components/sqlite/UbicacionBase.h"
#include "components/sqlite/ValoresSqlite.h"
#include "os/Memoria.h"

namespace tolvane {
namespace {

// Enough for the statements a program repeats (the rows of an import, the
// rows a recordset adds); beyond that the cache starts again.
constexpr std::size_t kMaxPreparadas = 64;
constexpr int kLeerNoConfirmado = 256;  // ADO's adXactReadUncommitted

int MilisegundosDeEspera(int segundos) {
  const long long limite = segundos > 0 ? segundos : MotorSqlite::kEsperaSinLimiteSegundos;
  return static_cast<int>(std::min<long long>(limite * 1000LL, INT_MAX));
}

[[noreturn]] void Fallar(ErrorAdo error) {
  throw ErrorDeBase({std::move(error)});
}

bool EsTransaccion(ClaseSentencia clase) {
  return clase == ClaseSentencia::kComenzar || clase == ClaseSentencia::kConfirmar ||
         clase == ClaseSentencia::kDeshacer;
}

// The one statement of a call that takes one.
SentenciaSqlite UnaSentencia(std::string_view sql) {
  std::vector<SentenciaSqlite> sentencias = TraducirLote(sql);
  if (sentencias.size() != 1) {
    Fallar(ErrorCantidadDeSentencias(sentencias.size(), ContextoDeSentencia(sql, 0)));
  }
  if (sentencias[0].fallo != FalloTraduccion::kNinguno) {
    Fallar(ErrorDeTraduccion(sentencias[0], ContextoDeSentencia(sentencias[0].original, 0)));
  }
  return std::move(sentencias[0]);
}

// Whether `error` is the time-out of a wait for another connection's lock.
bool EsEsperaAgotada(const ErrorEjecucion& error) {
  if (const auto* deBase = dynamic_cast<const ErrorDeBase*>(&error)) {
    for (const ErrorAdo& registro : deBase->Registros()) {
      if (registro.Number == nro_error::kTiempoAgotado) return true;
    }
    return false;
  }
  return error.Numero() == nro_error::kTiempoAgotado;
}

// A write or the start of a transaction that went through: the lock is free.
bool TomaElBloqueo(ClaseSentencia clase) {
  return clase == ClaseSentencia::kModificacion || clase == ClaseSentencia::kComenzar;
}

// The errors the statement `numero` of a batch leaves in its collection.
void Registrar(const ErrorEjecucion& error, std::size_t numero, Errores& errores) {
  if (const auto* deBase = dynamic_cast<const ErrorDeBase*>(&error)) {
    for (ErrorAdo registro : deBase->Registros()) {
      registro.Sentencia = numero;
      errores.Agregar(std::move(registro));
    }
  } else {
    errores.Agregar({error.Numero(), error.Descripcion(), 0, "HY000", "SQLite", numero});
  }
}

// `sql` prepared; null when SQLite does not take it.
Sentencia PrepararSiSePuede(sqlite3* base, const std::string& sql) {
  sqlite3_stmt* crudo = nullptr;
  if (sqlite3_prepare_v2(base, sql.c_str(), static_cast<int>(sql.size() + 1), &crudo, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(crudo);
    return nullptr;
  }
  return Sentencia(crudo);
}

// Holds the confinement's stand-in for a trigger (Suplir) while alive.
class Suplencia {
 public:
  Suplencia(ConfinamientoSqlite* confinamiento, const std::string& disparador)
      : confinamiento_(disparador.empty() ? nullptr : confinamiento) {
    if (confinamiento_ != nullptr) confinamiento_->Suplir(disparador);
  }
  ~Suplencia() {
    if (confinamiento_ != nullptr) confinamiento_->Suplir({});
  }
  Suplencia(const Suplencia&) = delete;
  Suplencia& operator=(const Suplencia&) = delete;

 private:
  ConfinamientoSqlite* confinamiento_;
};

}  // namespace

namespace {

std::string EsquemaDe(const std::filesystem::path& archivo) {
  return EsBaseEstadisticas(archivo) ? EsquemaEstadisticas() : EsquemaEstacion();
}

}  // namespace

std::filesystem::path CrearEstacion(const Plataforma& sistema, std::string_view nombre,
                                    TrazaSql* traza) {
  std::filesystem::path archivo = ArchivoDeBase(sistema, nombre);
  const std::shared_ptr<sqlite3> base =
      AbrirBaseSqlite(archivo, MilisegundosDeEspera(0), AperturaBase::kCrearSiFalta, traza);
  CrearEsquemaSiFalta(base.get(), archivo, EsquemaDe(archivo), traza);
  return archivo;
}

MotorSqlite::MotorSqlite(const Plataforma& sistema, const DatosConexion& datos)
    : nombre_(datos.baseDeDatos),
      archivo_(ArchivoDeBase(sistema, datos.baseDeDatos)),
      traza_(datos.traza),
      esperaMilisegundos_(MilisegundosDeEspera(datos.tiempoEsperaSegundos)),
      // A station is only ever made on purpose (CrearEstacion, or a caller
      // that asks for it), never by opening a file.
      base_(AbrirBaseSqlite(archivo_, esperaMilisegundos_,
                            datos.crearSiFalta  ? AperturaBase::kCrearSiFalta
                            : datos.soloLectura ? AperturaBase::kSoloLectura
                                                : AperturaBase::kExistente,
                            traza_.get())) {
  if (datos.crearSiFalta)
    CrearEsquemaSiFalta(base_.get(), archivo_, EsquemaDe(archivo_), traza_.get());
  // Every statement prepared and run allocates and frees the same blocks.
  ConservarMemoriaLiberada();
}

// The prepared statements go before the database (member order).
MotorSqlite::~MotorSqlite() = default;

// One statement at a time: a batch of any length holds no more than the
// statement being run besides its own text.
void MotorSqlite::EjecutarLote(std::string_view lote, Errores& errores, long& afectados) {
  long total = 0;
  LectorLote lector(lote);
  SentenciaSqlite sentencia;
  for (std::size_t numero = 1; lector.Siguiente(sentencia); ++numero) {
    if (sentencia.fallo != FalloTraduccion::kNinguno) {
      ErrorAdo error =
          ErrorDeTraduccion(sentencia, ContextoDeSentencia(sentencia.original, numero));
      error.Sentencia = numero;
      errores.Agregar(std::move(error));
      continue;
    }
    try {
      if (Preparada* repetida = DeFormaRepetida(sentencia, numero)) {
        total += Correr(*repetida, repetida->valores);
      } else {
        Preparada preparada = Preparar(sentencia, numero);
        total += Correr(preparada, {});
      }
      Despejado(sentencia.clase);
    } catch (const ErrorEjecucion& error) {
      Registrar(error, numero, errores);  // and on with the next statement, as SQL Server does,
      // except after the time-out: the command ends there, as ADO cancels it.
      if (EsEsperaAgotada(error)) {
        AgotarEspera();
        break;
      }
    }
  }
  afectados = total;
}

// A statement that changes rows and whose form is worth preparing (see
// FormasRepetidas) runs on the statement prepared for that form, with its own
// literals bound.
MotorSqlite::Preparada* MotorSqlite::DeFormaRepetida(const SentenciaSqlite& sentencia,
                                                     std::size_t numero) {
  if (sentencia.clase != ClaseSentencia::kModificacion) return nullptr;
  std::optional<FormaConParametros> forma =
      formasVistas_.Reconocer(sentencia.texto, sentencia.valores);
  if (!forma) return nullptr;
  // A received file's INSERT into an order view (classified as allowed
  // before the batch came here) writes the view's table directly.
  if (confinamiento_ && sentencia.valores != std::string::npos) {
    if (Preparada* directa = Directa(forma->texto)) {
      directa->original = sentencia.original;
      directa->numero = numero;
      directa->valores = std::move(forma->valores);
      return directa;
    }
  }
  auto encontrada = formas_.find(forma->texto);
  if (encontrada == formas_.end()) {
    if (formas_.size() >= kMaxPreparadas) formas_.clear();
    Preparada preparada{sentencia.clase, nullptr, {}, 0, {}};
    // A form SQLite does not take (a literal where it reads a name) is
    // remembered as such; its statements run as they are.
    preparada.sentencia = PrepararSiSePuede(base_.get(), forma->texto);
    encontrada = formas_.emplace(std::move(forma->texto), std::move(preparada)).first;
  }
  Preparada& preparada = encontrada->second;
  if (!preparada.sentencia) return nullptr;
  preparada.original = sentencia.original;
  preparada.numero = numero;
  preparada.valores = std::move(forma->valores);
  return &preparada;
}

MotorSqlite::Preparada* MotorSqlite::Directa(const std::string& forma) {
  auto encontrada = directas_.find(forma);
  if (encontrada == directas_.end()) {
    if (directas_.size() >= kMaxPreparadas) directas_.clear();
    Preparada preparada{ClaseSentencia::kModificacion, nullptr, {}, 0, {}};
    const std::optional<SentenciaDirecta> directa = InsercionPorTabla(forma);
    if (directa && confinamiento_->PuedeSuplir(*directa)) {
      const Suplencia suplencia(confinamiento_.get(), Mayusculas(directa->disparadorNombre));
      preparada.sentencia = PrepararSiSePuede(base_.get(), directa->sql);
      if (preparada.sentencia) {
        preparada.suplido = Mayusculas(directa->disparadorNombre);
        preparada.requisito = directa->mensaje;
      }
    }
    encontrada = directas_.emplace(forma, std::move(preparada)).first;
  }
  return encontrada->second.sentencia ? &encontrada->second : nullptr;
}

MotorSqlite::Preparada* MotorSqlite::ModificacionDirecta(const std::string& clave,
                                                         const Preparada& enVista) {
  if (confinamiento_ || enVista.clase != ClaseSentencia::kModificacion || !enVista.sentencia) {
    return nullptr;
  }
  const int esquema = VersionEsquema();
  auto encontrada = modificaciones_.find(clave);
  if (encontrada == modificaciones_.end() || encontrada->second.esquema != esquema) {
    if (modificaciones_.size() >= kMaxPreparadas) modificaciones_.clear();
    Preparada preparada{ClaseSentencia::kModificacion, nullptr, enVista.original, 0, {}};
    const std::optional<SentenciaDirecta> directa =
        ModificacionPorTabla(sqlite3_sql(enVista.sentencia.get()));
    if (directa && DisparadoresSqlite(base_.get()).PuedeSustituir(*directa)) {
      preparada.sentencia = PrepararSiSePuede(base_.get(), directa->sql);
    }
    encontrada =
        modificaciones_.insert_or_assign(clave, Modificacion{std::move(preparada), esquema}).first;
  }
  return encontrada->second.preparada.sentencia ? &encontrada->second.preparada : nullptr;
}

// Changes with every change of the schema, this connection's or another's.
int MotorSqlite::VersionEsquema() {
  if (!versionEsquema_) {
    sqlite3_stmt* crudo = nullptr;
    if (sqlite3_prepare_v2(base_.get(), "PRAGMA schema_version", -1, &crudo, nullptr) !=
        SQLITE_OK) {
      sqlite3_finalize(crudo);
      FallarConUltimoError(base_.get(), "versión del esquema");
    }
    versionEsquema_.reset(crudo);
  }
  sqlite3_stmt* sentencia = versionEsquema_.get();
  if (sqlite3_step(sentencia) != SQLITE_ROW) {
    sqlite3_reset(sentencia);
    FallarConUltimoError(base_.get(), "versión del esquema");
  }
  const int version = sqlite3_column_int(sentencia, 0);
  sqlite3_reset(sentencia);
  return version;
}

std::unique_ptr<Cursor> MotorSqlite::Consultar(std::string_view sql,
                                               std::span<const Valor> parametros) {
  std::string clave(sql);
  std::optional<ConsultaPreparada> consulta = consultas_->Tomar(clave);
  if (!consulta) {
    const SentenciaSqlite sentencia = UnaSentencia(sql);
    Preparada preparada = Preparar(sentencia, 0);
    if (!preparada.sentencia) {
      throw ErrorEjecucion(nro_error::kLlamadaNoValida,
                           "Una consulta no abre ni cierra transacciones: " + preparada.Contexto());
    }
    consulta = ConsultaPreparada{std::move(preparada.sentencia), std::move(preparada.original)};
  }
  VincularParametros(consulta->sentencia.get(), parametros);
  TrazarEnSqlite(traza_.get(), consulta->sentencia.get(), parametros);
  return std::make_unique<CursorSqlite>(base_, std::move(*consulta), std::move(clave), consultas_);
}

long MotorSqlite::EjecutarSentencia(std::string_view sql, std::span<const Valor> parametros) {
  std::string clave(sql);
  auto encontrada = preparadas_.find(clave);
  if (encontrada == preparadas_.end()) {
    const SentenciaSqlite sentencia = UnaSentencia(sql);
    Preparada preparada = Preparar(sentencia, 0);
    if (preparadas_.size() >= kMaxPreparadas) preparadas_.clear();
    encontrada = preparadas_.emplace(std::move(clave), std::move(preparada)).first;
  }
  Preparada* preparada = &encontrada->second;
  if (Preparada* directa = ModificacionDirecta(encontrada->first, *preparada)) preparada = directa;
  try {
    const long afectados = Correr(*preparada, parametros);
    Despejado(preparada->clase);
    return afectados;
  } catch (const ErrorEjecucion& error) {
    if (EsEsperaAgotada(error)) AgotarEspera();
    throw;
  }
}

void MotorSqlite::AgotarEspera() {
  esperaAgotada_ = true;
  sqlite3_busy_timeout(base_.get(), 0);
}

void MotorSqlite::Despejado(ClaseSentencia clase) {
  if (!esperaAgotada_ || !TomaElBloqueo(clase)) return;
  esperaAgotada_ = false;
  sqlite3_busy_timeout(base_.get(), esperaMilisegundos_);
}

MotorSqlite::Preparada MotorSqlite::Preparar(const SentenciaSqlite& sentencia, std::size_t numero) {
  Preparada preparada{sentencia.clase, nullptr, sentencia.original, numero, {}};
  if (EsTransaccion(sentencia.clase)) return preparada;
  sqlite3_stmt* crudo = nullptr;
  const char* resto = nullptr;
  if (sqlite3_prepare_v2(base_.get(), sentencia.texto.c_str(),
                         static_cast<int>(sentencia.texto.size() + 1), &crudo,
                         &resto) != SQLITE_OK) {
    FallarConUltimoError(base_.get(), preparada.Contexto());
  }
  preparada.sentencia.reset(crudo);
  if (crudo == nullptr) Fallar(ErrorCantidadDeSentencias(0, preparada.Contexto()));
  if (std::string_view(resto).find_first_not_of(" \t\r\n") != std::string_view::npos) {
    Fallar(ErrorCantidadDeSentencias(2, preparada.Contexto()));
  }
  return preparada;
}

long MotorSqlite::Correr(Preparada& preparada, std::span<const Valor> parametros) {
  if (EsTransaccion(preparada.clase) && confinamiento_) {
    // A BEGIN inside would only count up, and the program's COMMIT then
    // commit nothing.
    Fallar(ErrorDeSqlite(SQLITE_AUTH, "las transacciones las abre y cierra el programa",
                         preparada.Contexto()));
  }
  if (EsTransaccion(preparada.clase)) {
    Transaccion(preparada.clase, preparada.Contexto());
    return 0;
  }
  sqlite3* base = base_.get();
  sqlite3_stmt* sentencia = preparada.sentencia.get();
  // The values outlive the step; no binding outlives them.
  struct Soltar {
    sqlite3_stmt* sentencia;
    ~Soltar() { sqlite3_clear_bindings(sentencia); }
  } soltar{sentencia};
  VincularParametros(sentencia, parametros, Vinculo::kPrestamo);
  TrazarEnSqlite(traza_.get(), sentencia, parametros);
  const sqlite3_int64 antes = sqlite3_total_changes64(base);
  int paso = SQLITE_ROW;
  {
    // SQLite prepares the statement again when the confinement changed.
    const Suplencia suplencia(confinamiento_.get(), preparada.suplido);
    while (paso == SQLITE_ROW)
      paso = sqlite3_step(sentencia);  // rows of a batch's SELECT are dropped
  }
  if (paso != SQLITE_DONE) {
    ErrorAdo error =
        ErrorDeSqlite(sqlite3_extended_errcode(base), sqlite3_errmsg(base), preparada.Contexto());
    sqlite3_reset(sentencia);
    Fallar(std::move(error));
  }
  sqlite3_reset(sentencia);
  if (!preparada.requisito.empty() && sqlite3_changes64(base) == 0) {
    // What the trigger's RAISE(ABORT, ...) reports.
    Fallar(ErrorDeSqlite(SQLITE_CONSTRAINT_TRIGGER, preparada.requisito, preparada.Contexto()));
  }
  if (preparada.clase != ClaseSentencia::kModificacion) return 0;
  // A view's INSTEAD OF trigger changes rows on the view's behalf; SQLite
  // counts them only among the connection's total.
  const sqlite3_int64 directos = sqlite3_changes64(base);
  return static_cast<long>(directos > 0 ? directos : sqlite3_total_changes64(base) - antes);
}

void MotorSqlite::Transaccion(ClaseSentencia clase, const std::string& contexto) {
  sqlite3* base = base_.get();
  const bool abierta = sqlite3_get_autocommit(base) == 0;
  if (!abierta) transacciones_ = 0;  // none, or SQLite ended it after a failure
  switch (clase) {
    case ClaseSentencia::kComenzar:
      if (!abierta) EjecutarDirecto(base, "BEGIN IMMEDIATE", contexto, traza_.get());
      ++transacciones_;
      break;
    case ClaseSentencia::kConfirmar:
      if (!abierta) Fallar(ErrorSinTransaccion(contexto));
      if (transacciones_ > 1) {
        --transacciones_;
      } else {
        EjecutarDirecto(base, "COMMIT", contexto, traza_.get());
        transacciones_ = 0;
      }
      break;
    case ClaseSentencia::kDeshacer:
      if (abierta) EjecutarDirecto(base, "ROLLBACK", contexto, traza_.get());
      transacciones_ = 0;
      break;
    default:
      break;
  }
}

void MotorSqlite::FijarTiempoEspera(int segundos) {
  esperaMilisegundos_ = MilisegundosDeEspera(segundos);
  if (!esperaAgotada_) sqlite3_busy_timeout(base_.get(), esperaMilisegundos_);
}

void MotorSqlite::FijarBaseDefecto(const std::string& base) {
  const std::string pedida = Recortar(base);
  if (IgualesSinMayusculas(pedida, Recortar(nombre_)) ||
      IgualesSinMayusculas(pedida, archivo_.stem().string())) {
    return;
  }
  Fallar(ErrorOtraBase(pedida, nombre_));
}

void MotorSqlite::Confinar(const SentenciasPermitidas* permitidas) {
  confinamiento_.reset();
  if (permitidas != nullptr) {
    confinamiento_ = std::make_unique<ConfinamientoSqlite>(base_.get(), *permitidas);
  }
}

void MotorSqlite::FijarAislamiento(int nivel) {
  EjecutarDirecto(
      base_.get(),
      nivel == kLeerNoConfirmado ? "PRAGMA read_uncommitted = 1" : "PRAGMA read_uncommitted = 0",
      "nivel de aislamiento", traza_.get());
}

}  // namespace tolvane

#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "components/conexion/Motor.h"
#include "components/dialecto/ErroresSqlite.h"
#include "components/dialecto/TraduccionSqlite.h"
#include "components/sqlite/BaseSqlite.h"
#include "components/sqlite/DefensaSqlite.h"
#include "components/sqlite/FormasRepetidas.h"
#include "components/sqlite/ReservaSentencias.h"

namespace tolvane {

// Makes the embedded database `nombre` names on `sistema` (ArchivoDeBase)
// with its schema, and its folder, when missing; leaves an existing one as
// it is. What it sends goes to `traza`, when given. Returns its file. Raises
// ErrorEjecucion when it cannot.
std::filesystem::path CrearEstacion(const Plataforma& sistema, std::string_view nombre,
                                    TrazaSql* traza = nullptr);

// The connection backend over an embedded SQLite file, for a station that
// has no server. It takes SQL Server's dialect (TraducirLote) and answers
// with SQL Server's error numbers (ErrorDeSqlite).
//
// Transactions follow SQL Server: BEGIN TRANSACTION may come in one call and
// its COMMIT or ROLLBACK TRANSACTION in a later one; nested BEGINs only count
// up and the outermost COMMIT commits; ROLLBACK undoes everything and is
// harmless when nothing is open. A transaction takes the write lock when it
// begins, so that it cannot fail halfway for a writer that came later.
//
// Time-out: a statement waits for another connection's lock as long as the
// time-out says and then fails with the time-out error. 0 means no limit for
// ADO; here it means kEsperaSinLimiteSegundos, so that an unattended run
// never hangs for good. A batch ends at the statement that timed out, as ADO
// cancels a command at its time-out. The lock is then waited for once: the
// following statements that need it fail at once with the same error, until
// a write or a BEGIN TRANSACTION gets through, so that a run on a locked
// station waits one time-out, not one per statement of its start-up, its
// error table and its transfer.
class MotorSqlite final : public Motor {
 public:
  static constexpr int kEsperaSinLimiteSegundos = 3600;

  // Opens the database `datos.baseDeDatos` names on `sistema`
  // (ArchivoDeBase). It must exist (CrearEstacion) unless
  // `datos.crearSiFalta` asks to make it with its schema, as CrearEstacion
  // does. Raises ErrorEjecucion when it cannot (ErrorDeBase for what SQLite
  // reports, ErrorSinEstacion for a missing station).
  MotorSqlite(const Plataforma& sistema, const DatosConexion& datos);
  ~MotorSqlite() override;

  std::string NombreMotor() const override { return "SQLite"; }
  // Statements that change rows and differ from an earlier one only in their
  // text literals (the marking of one order after another's) run on one
  // prepared statement with their texts bound (FormasRepetidas). While
  // confined, a plain INSERT into an order view writes the view's table as
  // its trigger would (SentenciaDirecta).
  void EjecutarLote(std::string_view lote, Errores& errores, long& afectados) override;
  // A query asked again with the same text is not prepared again (the
  // lines of one order after another's).
  std::unique_ptr<Cursor> Consultar(std::string_view sql,
                                    std::span<const Valor> parametros = {}) override;
  // Statements run again and again (the same text with other parameters)
  // are prepared once. Outside a confinement, an UPDATE of one column of an
  // order view (the export's marking) writes the view's table as the view's
  // trigger would (SentenciaDirecta), while the station's triggers read as
  // that trigger expects.
  long EjecutarSentencia(std::string_view sql, std::span<const Valor> parametros = {}) override;
  void FijarTiempoEspera(int segundos) override;
  // Only this database's own name is accepted: there is no other here.
  void FijarBaseDefecto(const std::string& base) override;
  // 256 (read uncommitted) reads uncommitted rows where SQLite can; the other
  // levels are what SQLite gives anyway.
  void FijarAislamiento(int nivel) override;
  // An authorizer (ConfinamientoSqlite) for as long as it is set.
  void Confinar(const SentenciasPermitidas* permitidas) override;

  const std::filesystem::path& Archivo() const noexcept { return archivo_; }

 private:
  struct Preparada {
    ClaseSentencia clase;
    Sentencia sentencia;  // null for a transaction statement
    std::string original;
    std::size_t numero;          // in its batch; 0 for a statement on its own
    std::vector<Valor> valores;  // of a form's parameters, for the statement at hand
    // A direct INSERT (SentenciaDirecta): the trigger it stands for, and the
    // message of the trigger's requirement, which failed when it inserts
    // nothing.
    std::string suplido = {};
    std::string requisito = {};
    // Which statement, for an error message: made only when one is needed.
    std::string Contexto() const { return ContextoDeSentencia(original, numero); }
  };

  Preparada Preparar(const SentenciaSqlite& sentencia, std::size_t numero);
  Preparada* DeFormaRepetida(const SentenciaSqlite& sentencia, std::size_t numero);
  Preparada* Directa(const std::string& forma);
  Preparada* ModificacionDirecta(const std::string& clave, const Preparada& enVista);
  int VersionEsquema();
  long Correr(Preparada& preparada, std::span<const Valor> parametros);
  void Transaccion(ClaseSentencia clase, const std::string& contexto);
  // After a time-out the lock is not waited for again (see above) ...
  void AgotarEspera();
  // ... until a statement of class `clase` that takes it went through.
  void Despejado(ClaseSentencia clase);

  std::string nombre_;
  std::filesystem::path archivo_;
  std::shared_ptr<TrazaSql> traza_;
  int esperaMilisegundos_;
  bool esperaAgotada_ = false;
  std::shared_ptr<sqlite3> base_;
  int transacciones_ = 0;  // open BEGIN TRANSACTIONs, as SQL Server counts them
  std::unordered_map<std::string, Preparada> preparadas_;
  // Statements of batches that differ only in their texts (FormasRepetidas),
  // by their form; one that SQLite would not prepare is kept without its
  // statement.
  FormasRepetidas formasVistas_;
  std::unordered_map<std::string, Preparada> formas_;
  // While a received file runs: the forms of its INSERTs into the order
  // views, written to their tables directly (InsercionPorTabla) where the
  // confinement lets them stand in for the views' triggers; a form that
  // cannot is kept without its statement. Each confinement checks them again:
  // setting an authorizer makes SQLite prepare every statement again.
  std::unordered_map<std::string, Preparada> directas_;
  // The UPDATEs of EjecutarSentencia written to an order view's table
  // directly (ModificacionPorTabla), by their text, with the schema version
  // their triggers were checked at: a change of schema checks them again. A
  // text that cannot be is kept without its statement.
  struct Modificacion {
    Preparada preparada;
    int esquema;
  };
  std::unordered_map<std::string, Modificacion> modificaciones_;
  Sentencia versionEsquema_;
  // Queries whose cursors have finished; their cursors hold it weakly.
  std::shared_ptr<ReservaSentencias> consultas_ = std::make_shared<ReservaSentencias>();
  std::unique_ptr<ConfinamientoSqlite> confinamiento_;
};

}  // namespace tolvane

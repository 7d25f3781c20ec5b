#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "components/conexion/Motor.h"
#include "components/dialecto/TraduccionSqlite.h"
#include "components/odbc/ErroresOdbc.h"
#include "components/odbc/Manejadores.h"
#include "components/odbc/TransaccionesOdbc.h"

namespace tolvane {

// The connection backend over ODBC: SQL Server (FreeTDS or Microsoft's
// driver), Oracle, or any source an ODBC driver offers, a SQLite file among
// them. The connection string comes from ComponerCadenaOdbc.
//
// The engine (SQL_DBMS_NAME) decides how SQL travels, not the driver:
//   - SQL Server takes a batch in one call, as written; every result is
//     walked (RecorrerLote).
//   - SQLite is the embedded backend's engine: the batch is translated from
//     SQL Server's dialect (TraducirLote), split, and run one statement per
//     call, since its driver runs only the first statement of a batch
//     unless the batch starts with DDL or BEGIN; errors get the embedded
//     backend's numbers. Its driver waits for a locked database as long as
//     its "Timeout" attribute says, fixed when it connects, so the backend
//     opens a SQLite source with that wait at a millisecond and waits for
//     the lock itself, up to the command time-out of the moment.
//   - Oracle and any other engine get the batch split and as written.
// Where a batch is split, a failing statement does not stop the next, as
// on SQL Server, and its transactions are counted as SQL Server counts them
// (TransaccionesOdbc).
//
// Text crosses the driver as UTF-16 (the wide API), so no locale or client
// character set can mangle it; data always does. A SQLite driver with only
// narrow entry points (Debian's) gets its statements and gives its messages
// in UTF-8, SQLite's own encoding, instead: the driver manager would keep
// only Latin-1 of them. A round trip of "€ñ" tells the two apart.
//
// The command time-out goes to every statement (SQL_ATTR_QUERY_TIMEOUT); 0,
// ADO's "no limit", is kEsperaSinLimiteSegundos, so that an unattended run
// never hangs for good. Every result is read whole when a query opens
// (CursorOdbc), so the connection is free for the next statement.
class MotorOdbc final : public Motor {
 public:
  static constexpr int kEsperaSinLimiteSegundos = 3600;

  // Connects, with the driver settings of `sistema`'s environment
  // (ComponerCadenaOdbc); raises ErrorDeBase with the driver's message (never
  // the password) when it cannot.
  MotorOdbc(const Plataforma& sistema, const DatosConexion& datos);
  ~MotorOdbc() override;

  // "SQL Server", "Oracle", "SQLite", or the name the source gives itself.
  std::string NombreMotor() const override { return nombreMotor_; }
  void EjecutarLote(std::string_view lote, Errores& errores, long& afectados) override;
  std::unique_ptr<Cursor> Consultar(std::string_view sql,
                                    std::span<const Valor> parametros = {}) override;
  long EjecutarSentencia(std::string_view sql, std::span<const Valor> parametros = {}) override;
  void FijarTiempoEspera(int segundos) override { tiempoEspera_ = segundos; }
  // SQL Server switches to the database (SQL_ATTR_CURRENT_CATALOG). A SQLite
  // file or an Oracle data source is one database: its own name is accepted
  // and any other refused (911), as in the embedded backend.
  void FijarBaseDefecto(const std::string& base) override;
  // ADO's levels (256 read uncommitted ... 1048576 serializable) as the
  // driver's; a level the server lacks becomes the next stricter one, as ADO
  // providers do. On SQLite, 256 reads uncommitted rows where SQLite can.
  void FijarAislamiento(int nivel) override;

 private:
  enum class Dialecto { kSqlServer, kSqlite, kOtro };
  struct Ejecucion;

  void ReconocerMotor();
  void AbrirComoSqlite();
  // Whether a text beyond Latin-1 reaches the driver and comes back whole
  // through the wide entry points.
  bool TextoIntacto();
  std::unique_ptr<Manejador> NuevaSentencia() const;
  SQLRETURN Correr(Ejecucion& ejecucion);
  SQLRETURN EsperandoBloqueo(const Manejador& sentencia, const std::function<SQLRETURN()>& llamada);
  std::string Texto(const SentenciaSqlite& sentencia) const;
  SentenciaSqlite UnaSentencia(std::string_view sql) const;
  // Runs a statement that returns no rows; the rows it changed. `total`
  // carries SQLite's count of changes from one statement to the next.
  long Modificacion(const SentenciaSqlite& sentencia, std::span<const Valor> parametros,
                    const std::string& contexto, std::optional<long>& total);
  long TotalDeCambios();
  void LoteDelServidor(std::string_view lote, Errores& errores, long& afectados);
  void LoteDividido(std::string_view lote, Errores& errores, long& afectados);
  void Directo(const std::string& sql, const std::string& contexto);
  bool EsBasePropia(const std::string& base) const;

  DatosConexion datos_;
  ConfiguracionRegional regional_;
  std::string cadena_;
  TraductorErrores traductor_;
  std::shared_ptr<Manejador> conexion_;
  Dialecto dialecto_ = Dialecto::kOtro;
  std::string nombreMotor_;
  std::string archivoSqlite_;  // the database a SQLite source names
  int tiempoEspera_;
  std::optional<TransaccionesOdbc> transacciones_;  // of a split batch
};

}  // namespace tolvane

#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Valor.h"
#include "components/conexion/Errores.h"
#include "components/conexion/TrazaSql.h"
#include "components/dialecto/SentenciasPermitidas.h"
#include "os/Plataforma.h"

namespace tolvane {

// What a backend needs to open a connection.
struct DatosConexion {
  std::string servidor;
  std::string baseDeDatos;
  std::string usuario;
  std::string password;
  std::string proveedor;
  // A full connection string, when the caller gave one; it wins over the
  // fields above.
  std::string cadenaConexion;
  int tiempoEsperaSegundos = 30;
  // Make the database, with its schema, when it is missing (the statistics
  // database the start-up makes beside a station); otherwise a missing
  // database is an error. A server's backend makes nothing.
  bool crearSiFalta = false;
  // Only read the database, changing nothing of it on disk (a look at a
  // station: estado). The embedded backend opens its file read-only; a
  // server's backend runs what it is given, only queries then.
  bool soloLectura = false;
  // The session's statement trace; null: nothing is traced.
  std::shared_ptr<TrazaSql> traza = nullptr;
};

// A forward-only result.
class Cursor {
 public:
  virtual ~Cursor() = default;
  virtual const std::vector<std::string>& Columnas() const = 0;
  // Moves to the next row and fills `fila` with one value per column.
  // Returns false at the end. Raises ErrorEjecucion when the database fails.
  virtual bool Siguiente(std::vector<Valor>& fila) = 0;
};

// A backend of the connection component: one open database connection.
// Callers speak SQL Server's dialect; a backend whose engine speaks another
// dialect translates.
class Motor {
 public:
  virtual ~Motor() = default;

  // The engine, as the connection's Motor property shows it: "SQLite",
  // "SQL Server", "Oracle".
  virtual std::string NombreMotor() const = 0;

  // Runs a batch of statements the way SQL Server runs a batch: a statement
  // that fails adds its error(s) to `errores` and the next statement still
  // runs. `afectados` receives the rows changed by the batch. Raises
  // ErrorEjecucion only when the batch cannot be sent at all.
  virtual void EjecutarLote(std::string_view lote, Errores& errores, long& afectados) = 0;

  // Opens the result of one query. `parametros` bind the "?" markers.
  // Raises ErrorEjecucion when the query fails.
  virtual std::unique_ptr<Cursor> Consultar(std::string_view sql,
                                            std::span<const Valor> parametros = {}) = 0;

  // Runs one statement with parameters and returns the rows it changed.
  // Raises ErrorEjecucion when it fails.
  virtual long EjecutarSentencia(std::string_view sql, std::span<const Valor> parametros = {}) = 0;

  // Seconds a statement may wait (a locked database, a slow server); 0 waits
  // forever.
  virtual void FijarTiempoEspera(int segundos) = 0;
  virtual void FijarBaseDefecto(const std::string& base) = 0;
  // ADO isolation levels: 256 read uncommitted, 4096 read committed, ...
  virtual void FijarAislamiento(int nivel) = 0;

  // While `permitidas` is set (the statements of a received transfer file
  // run), a batch may only do what it allows, and never begin, commit or roll
  // back a transaction: the engine refuses anything else, as a second guard
  // after the file's classification. nullptr lifts it. A backend whose engine
  // offers no such guard (a server) relies on the classification alone.
  virtual void Confinar(const SentenciasPermitidas* /*permitidas*/) {}
};

// Opens a backend for the given data on the given platform (whose
// environment a backend reads: the data folder, the ODBC driver's settings);
// raises ErrorEjecucion when the connection cannot be made. A connection is
// given one (Enlace): the program the real backends (tolvane_motores:
// MotoresReales), a test its own.
using FabricaMotor = std::function<std::unique_ptr<Motor>(const Plataforma&, const DatosConexion&)>;

}  // namespace tolvane

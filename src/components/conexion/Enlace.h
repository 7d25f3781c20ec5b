#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/Valor.h"
#include "components/conexion/Conexion.h"
#include "components/conexion/Motor.h"
#include "components/conexion/Recordset.h"
#include "components/conexion/TrazaSql.h"
#include "os/Plataforma.h"

namespace tolvane {

// How AbrirRecordset opens its recordset.
struct OpcionesRecordset {
  // Another connection's Conexion to run on; null: this one's.
  Conexion* conexion = nullptr;
  // Rows can be added and changed through it (AddNew, Update).
  bool actualizable = false;
};

// How Conectar connects.
struct OpcionesConexion {
  // Make the database, with its schema, when it is missing (the start-up's
  // statistics database); otherwise a missing database fails the connection.
  bool crearSiFalta = false;
  // Only read the database and change nothing of it on disk (estado).
  bool soloLectura = false;
};

// One database connection of a run: its properties, the open Conexion,
// queries and batches. The suite's component clsConexion (suite/) is this
// with the suite's positional parameters.
//
// Conectar chooses a backend from the properties (see README, "Databases"
// and "Connecting to a server"): with a connection string, a server or an
// Oracle provider, ODBC; otherwise the embedded SQLite database named
// BaseDeDatos. A failed Conectar leaves Conectado false and
// UltimoError() says why (never with the password).
//
// A connection belongs to a run: it opens its backends with the factory it
// is given, on the run's platform, and writes to the run's statement trace
// (a session's two connections share one). The platform must outlive it.
class Enlace {
 public:
  // With a trace of its own.
  Enlace(Plataforma& sistema, FabricaMotor fabrica);
  Enlace(Plataforma& sistema, FabricaMotor fabrica, std::shared_ptr<TrazaSql> traza);
  virtual ~Enlace() = default;

  std::string Servidor;
  std::string BaseDeDatos;
  std::string Usuario;
  std::string Password;
  std::string Proveedor;

  // The engine of the open connection ("SQLite", "SQL Server", "Oracle");
  // empty while closed.
  std::string Motor() const;
  bool Conectado() const noexcept { return conectado_; }
  // Setting false marks a connection whose Conexion the caller closed.
  void Conectado(bool valor);
  Conexion& conexion() noexcept { return conexion_; }
  Plataforma& Sistema() const noexcept { return *sistema_; }
  const std::shared_ptr<TrazaSql>& Traza() const noexcept { return traza_; }
  // The backends the next Conectar opens (a test's own in place of the
  // program's).
  const FabricaMotor& Fabrica() const noexcept { return fabrica_; }
  void FijarFabrica(FabricaMotor fabrica) { fabrica_ = std::move(fabrica); }

  // Connects with the properties set before; nobody is asked for a login.
  // `cadenaConexion`, when not empty, wins over the properties. Returns
  // Conectado().
  bool Conectar(std::string_view cadenaConexion = {}, OpcionesConexion opciones = {});
  const std::string& UltimoError() const noexcept { return ultimoError_; }

  // Opens `rs` on the result of `sql`. Errors of the connection are cleared
  // first; a failing query raises ErrorEjecucion and also leaves its error in
  // Errors.
  void AbrirRecordset(std::string_view sql, Recordset& rs, OpcionesRecordset opciones = {});
  // The same, read-only, with `parametros` bound to the "?" markers of `sql`:
  // a query asked again and again with other values (one per order) is
  // prepared once where the backend can.
  void AbrirRecordset(std::string_view sql, std::span<const Valor> parametros, Recordset& rs);
  void CerrarRecordset(Recordset& rs) noexcept { rs.Close(); }

  // Runs a batch. Statement errors do not raise: they are in
  // conexion().Errors() afterwards (cleared at the start of the call).
  // Raises error 3704 when not connected.
  void Ejecutar(std::string_view sql, long& registrosAfectados);
  void Ejecutar(std::string_view sql);

  // `valor` as a literal between `delimitador`s, each delimiter inside
  // doubled: FormatearValor("O'Brien", "'") is 'O''Brien'.
  static std::string FormatearValor(std::string_view valor, std::string_view delimitador);

  // The provider text that the statistics connection copies: Proveedor, or,
  // for a connection opened on Oracle without one (the start-up's Oracle
  // string), Oracle's provider, so that the copy goes to Oracle too.
  std::string ObtenerProveedor() const;

  // Column `campo` of the `tabla` row whose `campoClave` equals `valor`;
  // empty when there is none. `tipo` 8 compares as text, anything else as a
  // number. `filtro`, when not empty, is ANDed to the condition.
  Valor ObtenerDato(std::string_view tabla, std::string_view valor, std::string_view campo,
                    std::string_view campoClave, int tipo, std::string_view filtro = {});

 private:
  static void Abrir(Conexion& destino, std::string_view sql, std::span<const Valor> parametros,
                    bool actualizable, Recordset& rs);

  Plataforma* sistema_;
  FabricaMotor fabrica_;
  std::shared_ptr<TrazaSql> traza_;
  Conexion conexion_;
  bool conectado_ = false;
  std::string ultimoError_;
};

}  // namespace tolvane

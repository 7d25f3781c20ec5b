#pragma once

#include <functional>
#include <memory>
#include <string>

#include "components/dialecto/TraduccionSqlite.h"
#include "components/odbc/ErroresOdbc.h"
#include "components/odbc/Manejadores.h"

namespace tolvane {

// BEGIN, COMMIT and ROLLBACK TRANSACTION of a batch that is split into
// statements, counted as SQL Server counts them: nested BEGINs count up, the
// outermost COMMIT commits, ROLLBACK undoes everything and is harmless with
// nothing open, COMMIT with nothing open fails (3902). They may come in
// separate calls, as the script runner sends them.
//
// On SQLite they are its own statements, BEGIN IMMEDIATE as in the embedded
// backend, so that a transaction cannot fail halfway for a writer that came
// later; on other engines they are the driver's (autocommit off, SQLEndTran).
class TransaccionesOdbc {
 public:
  // `directo` runs one of SQLite's statements on the connection.
  using Directo = std::function<void(const std::string& sql, const std::string& contexto)>;

  TransaccionesOdbc(std::shared_ptr<Manejador> conexion, const TraductorErrores& traductor,
                    bool sqlite, Directo directo);
  // Rolls back what is still open on an engine whose driver holds it.
  ~TransaccionesOdbc();
  TransaccionesOdbc(const TransaccionesOdbc&) = delete;
  TransaccionesOdbc& operator=(const TransaccionesOdbc&) = delete;

  // `clase` is kComenzar, kConfirmar or kDeshacer; raises ErrorDeBase when
  // the database refuses.
  void Aplicar(ClaseSentencia clase, const std::string& contexto);

 private:
  void Terminar(SQLSMALLINT como, const char* sentencia, const std::string& contexto);
  void Autocommit(bool activo);

  std::shared_ptr<Manejador> conexion_;
  const TraductorErrores& traductor_;
  bool sqlite_;
  Directo directo_;
  int abiertas_ = 0;
};

}  // namespace tolvane

/*
 * Keeps a count of open transaction levels and turns each BEGIN, COMMIT or ROLLBACK that Aplicar
 * receives into engine work. On SQLite that work is its own statements through the Directo
 * callback; on other engines it is ODBC's autocommit switch and SQLEndTran. Only the step from
 * zero to one level starts a transaction, and only the outermost COMMIT or any ROLLBACK ends one.
 * When SQLite reports that no transaction is active, the count is reset so it does not stay out of
 * step with the engine.
 */
#include "components/odbc/TransaccionesOdbc.h"

#include "base/ErrorEjecucion.h"
#include "components/dialecto/ErroresSqlite.h"

namespace tolvane {
namespace {

// SQLite ends a transaction by itself after some failures; its COMMIT or
// ROLLBACK then finds none.
bool SinTransaccionAbierta(const ErrorEjecucion& error) {
  // The test matches the text of SQLite's message, so it depends on that wording.
  return error.Descripcion().find("no transaction is active") != std::string::npos;
}

}  // namespace

TransaccionesOdbc::TransaccionesOdbc(std::shared_ptr<Manejador> conexion,
                                     const TraductorErrores& traductor, bool sqlite,
                                     Directo directo)
    : conexion_(std::move(conexion)),
      traductor_(traductor),
      sqlite_(sqlite),
      directo_(std::move(directo)) {}

TransaccionesOdbc::~TransaccionesOdbc() {
  // SQLite's file rolls back by itself when its connection closes.
  if (abiertas_ > 0 && !sqlite_) SQLEndTran(SQL_HANDLE_DBC, conexion_->get(), SQL_ROLLBACK);
}

void TransaccionesOdbc::Autocommit(bool activo) {
  const SQLRETURN rc = SQLSetConnectAttrW(conexion_->get(), SQL_ATTR_AUTOCOMMIT,
                                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(
                                              activo ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
                                          0);
  if (!Exito(rc)) traductor_.Fallar(conexion_->Diagnosticos(), "modo de confirmación automática");
}

void TransaccionesOdbc::Terminar(SQLSMALLINT como, const char* sentencia,
                                 const std::string& contexto) {
  if (sqlite_) {
    directo_(sentencia, contexto);
    return;
  }
  // After the driver ends the transaction, autocommit goes back on, so statements outside any
  // BEGIN commit one by one again.
  if (!Exito(SQLEndTran(SQL_HANDLE_DBC, conexion_->get(), como))) {
    traductor_.Fallar(conexion_->Diagnosticos(), contexto);
  }
  Autocommit(true);
}

void TransaccionesOdbc::Aplicar(ClaseSentencia clase, const std::string& contexto) {
  switch (clase) {
    case ClaseSentencia::kComenzar:
      if (abiertas_ == 0) {
        if (sqlite_) {
          directo_("BEGIN IMMEDIATE", contexto);
        } else {
          Autocommit(false);
        }
      }
      ++abiertas_;
      break;
    case ClaseSentencia::kConfirmar:
      if (abiertas_ == 0) throw ErrorDeBase({ErrorSinTransaccion(contexto)});
      // Example: after two BEGINs abiertas_ is 2; the first COMMIT only lowers it to 1, and the
      // second reaches the engine.
      if (abiertas_ > 1) {
        --abiertas_;
        break;
      }
      try {
        Terminar(SQL_COMMIT, "COMMIT", contexto);
      } catch (const ErrorEjecucion& error) {
        // If SQLite already ended the transaction, the count drops to zero before rethrowing, so a
        // later BEGIN opens a new one; any other failure keeps the count, so a ROLLBACK can still
        // end it.
        if (SinTransaccionAbierta(error)) abiertas_ = 0;
        throw;
      }
      abiertas_ = 0;
      break;
    case ClaseSentencia::kDeshacer:
      if (abiertas_ == 0) break;
      // The count is cleared before the engine is asked, so even a failing ROLLBACK leaves nothing
      // counted as open; SQLite's "no transaction" answer is swallowed.
      abiertas_ = 0;
      try {
        Terminar(SQL_ROLLBACK, "ROLLBACK", contexto);
      } catch (const ErrorEjecucion& error) {
        if (!SinTransaccionAbierta(error)) throw;
      }
      break;
    default:
      break;
  }
}

}  // namespace tolvane

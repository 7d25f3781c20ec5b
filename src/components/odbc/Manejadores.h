#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/odbc/ApiOdbc.h"

namespace tolvane {

// One diagnostic record of an ODBC call.
struct RegistroOdbc {
  std::string estado;  // SQLSTATE
  std::int32_t nativo = 0;
  std::string mensaje;
};

// How the text of statements, messages and names crosses a driver.
enum class JuegoCaracteres {
  kUtf16,  // the wide entry points: every driver that has them
  kUtf8,   // the narrow ones, as UTF-8: a driver without wide entry points
           // (Debian's SQLite driver), for which the driver manager's own
           // conversion would keep only Latin-1
};

// An ODBC handle, freed with its owner. A connection keeps its environment
// alive and a statement its connection, so that they are freed in order
// whatever order their owners go in.
class Manejador {
 public:
  // Allocates a handle of `tipo` under `padre` (none for an environment); it
  // speaks its parent's character set. Raises ErrorEjecucion when the driver
  // manager cannot.
  Manejador(SQLSMALLINT tipo, std::shared_ptr<Manejador> padre);
  ~Manejador();
  Manejador(const Manejador&) = delete;
  Manejador& operator=(const Manejador&) = delete;

  SQLHANDLE get() const noexcept { return handle_; }
  JuegoCaracteres Juego() const noexcept { return juego_; }
  void Juego(JuegoCaracteres juego) noexcept { juego_ = juego; }

  // Every diagnostic record that the last call on this handle left, in
  // order. The next call on the handle clears them, so they are read at once.
  std::vector<RegistroOdbc> Diagnosticos() const;

  // A statement handle's SQLExecDirect and SQLPrepare, with `sql` in UTF-8
  // (the caller traces it).
  SQLRETURN EjecutarDirecto(std::string_view sql) const;
  SQLRETURN Preparar(std::string_view sql) const;
  // The name of column `numero` of a statement's result, with its SQL type,
  // and a text attribute of the column (SQLColAttribute).
  std::string DescribirColumna(SQLUSMALLINT numero, SQLSMALLINT& tipo) const;
  std::string AtributoColumna(SQLUSMALLINT numero, SQLUSMALLINT atributo) const;

 private:
  SQLSMALLINT tipo_;
  std::shared_ptr<Manejador> padre_;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
  JuegoCaracteres juego_ = JuegoCaracteres::kUtf16;
};

// The process's ODBC environment, with ODBC 3 behaviour; shared by every
// connection and freed after the last one.
std::shared_ptr<Manejador> EntornoOdbc();

}  // namespace tolvane

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "components/conexion/Errores.h"
#include "components/odbc/Manejadores.h"

namespace tolvane {

// The ADO number (HRESULT form) of a SQLSTATE, as ADO's providers give it:
//   23xxx         0x80040E2F  integrity violation (duplicate key, constraint)
//   42S02         0x80040E37  no such table or view
//   HYT00, HYT01  0x80040E31  time-out
//   28000         0x80040E4D  login refused
//   08xxx, IMxxx  0x80004005  no connection, driver missing
//   any other     0x80040E14  errors in the command text
std::int32_t NumeroAdoDeEstado(std::string_view estado);

// Whether a record reports an error rather than a warning or an
// informational message (SQLSTATE classes 00, 01 and 02).
bool EsEstadoDeError(std::string_view estado);

// Turns a call's diagnostic records into ADO errors, the way ADO fills its
// Errors collection:
//   - a call that failed, or whose records hold an error, gives every record
//     in order (SQL Server's "The statement has been terminated." 3621 after
//     the error it ends), all with the ADO number of its first error;
//   - a call that only warned (PRINT, "Changed database context", a Null
//     eliminated from an aggregate) gives none: warnings are not failures.
// A SQLite source reports SQLite's codes in state HY000; they get the numbers
// the embedded backend gives (2627, 547, 208, ...). No password that the
// connection string holds ever reaches a description.
class TraductorErrores {
 public:
  TraductorErrores(bool fuenteSqlite, std::string cadena, std::string password)
      : fuenteSqlite_(fuenteSqlite), cadena_(std::move(cadena)), password_(std::move(password)) {}

  // `fallo`: the call answered SQL_ERROR. `contexto` names the statement.
  std::vector<ErrorAdo> Errores(bool fallo, const std::vector<RegistroOdbc>& registros,
                                std::string_view contexto) const;
  // Raises ErrorDeBase for a failed call; `que` says what was attempted.
  [[noreturn]] void Fallar(const std::vector<RegistroOdbc>& registros, std::string_view que) const;

  std::string Ocultar(std::string texto) const;

 private:
  ErrorAdo Traducir(const RegistroOdbc& registro, std::int32_t numero,
                    std::string_view contexto) const;

  bool fuenteSqlite_;
  std::string cadena_;
  std::string password_;
};

// Whether a failure leaves the connection unusable for what follows: the
// link to the server was lost, the call timed out or was cancelled, or the
// driver is out of step. A batch walk stops there.
bool CortaLaConexion(const std::vector<RegistroOdbc>& registros);

}  // namespace tolvane

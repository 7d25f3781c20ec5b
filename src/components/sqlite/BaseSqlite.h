#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tolvane {

class TrazaSql;

struct CerrarBase {
  void operator()(sqlite3* base) const noexcept;
};
struct FinalizarSentencia {
  void operator()(sqlite3_stmt* sentencia) const noexcept;
};
using Sentencia = std::unique_ptr<sqlite3_stmt, FinalizarSentencia>;

// Whether opening a database may make it.
enum class AperturaBase {
  // Only a database that exists with its tables: a mistyped name must not
  // become a new, empty station that a transfer then reports as done.
  kExistente,
  // A missing file is made, empty, and so is a missing folder; its tables
  // are the caller's (CrearEsquemaSiFalta).
  kCrearSiFalta,
  // An existing database only read, nothing written to its folder: no -wal
  // or -shm made, kept or removed (AbrirBaseSqlite says how).
  kSoloLectura,
};

// Opens the SQLite file `archivo` for reading and writing, in WAL mode with
// foreign keys on, double-quoted texts read only as names (as SQL Server
// reads them) and hardened (EndurecerConexion). It knows no tables: with
// kCrearSiFalta a missing file is made empty. A statement waits up to
// `esperaMilisegundos` for a lock. What it sends goes to `traza`, when
// given (TrazaSql.h), as every statement below. With kSoloLectura it is only
// read, in the mode it has: a WAL log that holds commits is read with them,
// its -shm read-only; one without its -shm cannot be read so (ErrorDeBase).
//
// Raises ErrorDeBase, with what went wrong and the file's path, when the
// file (with kExistente) or its folder does not exist, the file holds no
// tables (with kExistente), is not a SQLite database, cannot be read or
// written, or stays locked by another connection.
std::shared_ptr<sqlite3> AbrirBaseSqlite(const std::filesystem::path& archivo,
                                         int esperaMilisegundos, AperturaBase apertura,
                                         TrazaSql* traza = nullptr);

// Runs `ddl` on `base`, the file `archivo`, when the file has no tables yet,
// inside one transaction, so that a database is never left half made.
void CrearEsquemaSiFalta(sqlite3* base, const std::filesystem::path& archivo,
                         const std::string& ddl, TrazaSql* traza = nullptr);

// Raises ErrorDeBase for the last error of `base`, described with `contexto`.
[[noreturn]] void FallarConUltimoError(sqlite3* base, std::string_view contexto);

// Runs statements that return nothing; raises ErrorDeBase on failure.
void EjecutarDirecto(sqlite3* base, const char* sql, std::string_view contexto, TrazaSql* traza);

}  // namespace tolvane

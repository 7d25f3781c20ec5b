#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "components/conexion/Errores.h"
#include "components/dialecto/TraduccionSqlite.h"

namespace tolvane {

// SQLite's result codes (sqlite3.h), the same numbers whether SQLite itself
// or its ODBC driver reports them; the embedded backend holds them to
// sqlite3.h when it is compiled.
namespace codigo_sqlite {
inline constexpr int kError = 1;
inline constexpr int kPermiso = 3;
inline constexpr int kOcupada = 5;
inline constexpr int kBloqueada = 6;
inline constexpr int kSoloLectura = 8;
inline constexpr int kEntradaSalida = 10;
inline constexpr int kDanada = 11;
inline constexpr int kLlena = 13;
inline constexpr int kNoAbre = 14;
inline constexpr int kRestriccion = 19;
inline constexpr int kNoEsBase = 26;
inline constexpr int kRestriccionNoNula = kRestriccion | (5 << 8);
inline constexpr int kClavePrimaria = kRestriccion | (6 << 8);
inline constexpr int kUnica = kRestriccion | (8 << 8);
inline constexpr int kRowid = kRestriccion | (10 << 8);
}  // namespace codigo_sqlite

// The error record SQL Server's provider would give for what SQLite (the
// embedded backend, or a SQLite source through ODBC) reported (extended result `codigo`, message
// `mensaje`), so that callers that test the numbers behave the same on both engines:
//   unique or primary key        2627  0x80040E2F  23000
//   foreign key, CHECK, trigger   547  0x80040E2F  23000
//   NOT NULL                      515  0x80040E2F  23000
//   no such table                 208  0x80040E37  42S02
//   no such column                207  0x80040E14  42S22
//   syntax error                  102  0x80040E14  42000
//   busy or locked after the time-out  0x80040E31 (time-out)  HYT00
//   anything else                 the SQLite code, 0x80004005  HY000
// The description is SQLite's message, explained where it is terse, and
// `contexto` (which statement or file).
ErrorAdo ErrorDeSqlite(int codigo, std::string_view mensaje, std::string_view contexto);

// The error of a statement that could not even be translated: an unclosed
// quote (105), an unclosed comment (113), too deep a nesting (191), a stored
// procedure (2812).
ErrorAdo ErrorDeTraduccion(const SentenciaSqlite& sentencia, std::string_view contexto);

// COMMIT TRANSACTION with no transaction open (3902).
ErrorAdo ErrorSinTransaccion(std::string_view contexto);

// A DefaultDatabase other than the open file (911: no such database here).
ErrorAdo ErrorOtraBase(std::string_view pedida, std::string_view abierta);

// Why the database a connection names is no station.
enum class SinEstacion { kNoExiste, kSinTablas };

// The database a connection names is missing or a file without tables
// (4060: cannot open the database), with the path looked for and the way to
// make a station.
ErrorAdo ErrorSinEstacion(const std::filesystem::path& archivo, SinEstacion motivo);

// A call that takes one statement got `cantidad` of them (102).
ErrorAdo ErrorCantidadDeSentencias(std::size_t cantidad, std::string_view contexto);

// "sentencia N: <its start>" for error messages (N is left out when 0): the
// statement up to its first literal or its IDENTIFIED / PASSWORD clause, so
// that no value, a password among them, is ever shown.
std::string ContextoDeSentencia(std::string_view original, std::size_t numero);

}  // namespace tolvane

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tolvane {

// The SQLite DDL of a station database: every table and view the program
// reads or writes. It uses only SQLite's built-in functions, so a station
// made from it works the same in the plain sqlite3 shell.
//
//   MV_CPTE, MV_CPTEINSUMOS   voucher headers and lines, reached through the
//                             views V_MV_CPTE and V_MV_CPTEINSUMOS, which take
//                             INSERT, UPDATE and DELETE as the suite's views do
//   TA_TAREAS, TA_MENU, Control_Acceso, ta_configuracion, ta_usuarios,
//   AUX_ERR, TA_MONEDAS, mv_Asientos
//
// Keys: a header is unique by (TC, IDCOMPROBANTE, CUENTA), a line by (TC,
// IDCOMPROBANTE, SECUENCIA), so an order imported twice fails as a duplicate
// key. A line inserted through its view needs its header (TC, IDCOMPROBANTE):
// a constraint failure otherwise, as a foreign key gives. A task of TA_TAREAS
// must exist in TA_MENU.
//
// Texts compare without regard to letter case (COLLATE NOCASE), as on the
// suite's servers. Dates are stored as ISO 8601 text (FechaIso); amounts are
// declared MONEY or DECIMAL and Booleans BIT, which the cursor types by.
std::string EsquemaEstacion();

// An INSERT into, or an UPDATE of, one of the views that receive the transfer
// file (V_MV_CPTE, V_MV_CPTEINSUMOS) as one statement on the view's table
// that does what the view's trigger does, made of the trigger's own
// expressions.
struct SentenciaDirecta {
  // INSERT INTO <table> ... VALUES (...), or, for a view whose trigger checks
  // a requirement first (a line needs its header), INSERT INTO <table> ...
  // SELECT ... WHERE <the requirement holds>: it then inserts no row where
  // the trigger would fail with `mensaje`. Or UPDATE <table> SET ... WHERE
  // ...; `mensaje` is then empty.
  std::string sql;
  std::string mensaje;
  std::string tabla;
  // The trigger it stands for, as sqlite_master keeps its text: only a
  // station whose trigger reads so is written this way.
  std::string disparadorNombre;
  std::string disparador;
};

// The direct INSERT for "INSERT INTO <vista> (<columnas>) VALUES
// (<expresiones>)", where the expressions are SQL of their own (parameters,
// literals) and each is evaluated as often as the trigger reads its NEW
// value. nullopt for another view, a name that is no column of the view or
// is named twice, or lists of different lengths.
std::optional<SentenciaDirecta> InsercionDirectaEnVista(std::string_view vista,
                                                        std::span<const std::string> columnas,
                                                        std::span<const std::string> expresiones);

// The direct UPDATE for "UPDATE <vista> SET <columna> = <expresion> WHERE
// <c1> = <v1> AND ...", one column outside the view's key set, the
// condition's pairs columns of the view and expressions of their own
// (parameters, literals). Its table's rows are the view's, so the same rows
// match. nullopt for another view, a key column, a name that is no column of
// the view or an empty condition.
std::optional<SentenciaDirecta> ModificacionDirectaEnVista(
    std::string_view vista, std::string_view columna, const std::string& expresion,
    std::span<const std::pair<std::string, std::string>> condicion);

// The statistics database holds only the configuration table.
std::string EsquemaEstadisticas();

// An SQL expression that turns the date text `expresion` into ISO 8601
// "yyyy-mm-dd hh:mm:ss". It takes "yyyy-mm-dd[ hh:mm[:ss]]" (also with T),
// "yyyymmdd[ hh:mm[:ss]]", the stations' short form "dd/mm/yyyy[ hh:mm[:ss]]"
// and "dd/mm/yy[ hh:mm]" (years below 50 are 20yy); blank text is
// 1900-01-01 00:00:00 as on SQL Server; Null stays Null; anything else comes
// back unchanged. An impossible day (31/02/2024) keeps its numbers
// ("2024-02-31 00:00:00"), which the tables behind the views refuse.
std::string FechaIso(std::string_view expresion);

}  // namespace tolvane

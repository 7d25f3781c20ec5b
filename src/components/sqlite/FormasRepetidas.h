#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/Valor.h"

namespace tolvane {

// A statement with its literals taken out as parameters: "UPDATE t SET a='x'
// WHERE b='y'" is "UPDATE t SET a=? WHERE b=?" with "x" and "y". SQLite
// reads a value bound to "?" as it reads the same value written as a literal.
struct FormaConParametros {
  std::string texto;
  std::vector<Valor> valores;
};

// The form of a statement in SQLite's dialect: its text literals, and the
// numbers of an INSERT's VALUES list (elsewhere a number may be a column's
// place, as in ORDER BY 1). A whole number becomes "?" bound to the same
// 64-bit integer; a number with a decimal point becomes "CAST(? AS REAL)"
// over its digits, which SQLite converts exactly as it converts the literal.
// Numbers of any other form (exponents, hexadecimal, beyond 64 bits) stay.
// nullopt when nothing is taken out, the statement already has parameters of
// its own, or holds a blob literal (x'...'). A literal standing where SQLite
// takes a name ('tabla' for a table) makes a form that SQLite refuses to
// prepare: the caller then runs the statement as it is.
std::optional<FormaConParametros> SacarLiterales(std::string_view texto);

// The same form for a statement that InsercionSimple recognises whole, whose
// VALUES list begins at `valores`, in one pass over that list: before it
// stand only names, which the form keeps as they are.
std::optional<FormaConParametros> SacarLiteralesDeInsercion(std::string_view texto,
                                                            std::size_t valores);

// Which statements of a batch are worth preparing once as their form. An
// import's INSERTs share a handful of forms, whatever their values: each
// one's form at once. UPDATE and DELETE statements that differ only in their
// text literals (the marking of one order after another's): the form of one
// whose shape came before, nullopt the first time, so that a batch of
// statements that are all different (they also differ in their numbers) pays
// no more than a glance at each.
class FormasRepetidas {
 public:
  // `valores` as SacarLiteralesDeInsercion takes it, for a plain INSERT;
  // npos for any statement.
  std::optional<FormaConParametros> Reconocer(std::string_view texto,
                                              std::size_t valores = std::string_view::npos);

 private:
  static constexpr std::size_t kMaximoVistas = 4096;
  std::unordered_set<std::uint64_t> vistas_;
};

}  // namespace tolvane

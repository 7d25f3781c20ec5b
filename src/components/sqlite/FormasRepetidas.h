#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "components/Valor.h"

namespace tolvane {

// A statement with its text literals taken out as parameters: "UPDATE t SET
// a='x' WHERE b='y'" is "UPDATE t SET a=? WHERE b=?" with "x" and "y". SQLite
// reads a text bound to "?" as it reads the same text written as a literal.
struct FormaConParametros {
  std::string texto;
  std::vector<Valor> valores;
};

// The form of a statement in SQLite's dialect; nullopt when it has no text
// literal or already has parameters of its own, or holds a blob literal
// (x'...'). A literal standing where SQLite takes a name ('tabla' for a
// table) makes a form that SQLite refuses to prepare: the caller then runs
// the statement as it is.
std::optional<FormaConParametros> SacarLiteralesDeTexto(std::string_view texto);

// The UPDATE and DELETE statements of a batch that differ only in their text
// literals (the marking of one order after another's) are worth preparing
// once as their form. This tells them: the form of a statement whose shape
// came before; nullopt the first time a shape is seen, so that a batch of
// statements that are all different (they also differ in their numbers) pays
// no more than a glance at each. INSERTs are left alone: those of a transfer
// file carry amounts that differ from order to order, so that their shapes
// come back too seldom to gain anything.
class FormasRepetidas {
 public:
  std::optional<FormaConParametros> Reconocer(std::string_view texto);

 private:
  static constexpr std::size_t kMaximoVistas = 4096;
  std::unordered_set<std::uint64_t> vistas_;
};

}  // namespace tolvane

#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tolvane {

// Where a plain INSERT statement lies in a batch.
struct TramoInsercion {
  std::size_t inicio;     // its first character ("I" of INSERT)
  std::size_t fin;        // one past its closing parenthesis
  std::size_t valores;    // the "(" of its VALUES list
  std::size_t siguiente;  // where the rest of the batch starts (after a ";")
};

// Recognises, at `desde` (blanks skipped), the statement that a transfer
// file is made of and that needs no translation at all:
//   INSERT INTO name (name, ...) VALUES (value, ...)
// with plain names, and values that are '...' literals or plain numbers
// (an optional sign, digits, an optional decimal part), followed by the end
// of the batch, a ";" or the keyword of the next statement. Such a statement
// splits and translates as itself: DividirTokens and TraducirLote would give
// the same text, so a batch of many of them is read without tokenizing it.
// nullopt for anything else (comments, N'...', [names], expressions, ...),
// which then goes the general way.
std::optional<TramoInsercion> InsercionSimple(std::string_view lote, std::size_t desde);

}  // namespace tolvane

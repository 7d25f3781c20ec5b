#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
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

// The same, for a batch whose statements mostly share their names part: when
// the statement at `desde` begins (after blanks) with `nombres`, the text
// from "INSERT" up to the VALUES list of a statement InsercionSimple
// recognised, only the rest is read; otherwise the whole statement is.
std::optional<TramoInsercion> InsercionSimple(std::string_view lote, std::size_t desde,
                                              std::string_view nombres);

// The names parts of the last few plain INSERTs read (a transfer file
// alternates two: headers and lines), for InsercionSimple.
class NombresConocidos {
 public:
  static constexpr std::size_t kMaximo = 4;

  // The index of the one that `texto` begins with at `desde` (blanks
  // skipped); npos when none does.
  std::size_t Buscar(std::string_view texto, std::size_t desde) const;
  const std::string& operator[](std::size_t i) const { return nombres_[i]; }
  // Keeps `nombres` in the place of the oldest; returns its index.
  std::size_t Agregar(std::string_view nombres);

 private:
  std::array<std::string, kMaximo> nombres_;
  std::size_t siguiente_ = 0;
};

}  // namespace tolvane

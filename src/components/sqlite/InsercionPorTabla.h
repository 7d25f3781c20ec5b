#pragma once

#include <optional>
#include <string_view>

#include "components/sqlite/EsquemaEstacion.h"

namespace tolvane {

// The direct INSERT (InsercionDirectaEnVista) for the form of a transfer
// file's INSERT into one of the order views, as SacarLiteralesDeInsercion
// makes it: "INSERT INTO <vista> (<names>) VALUES (<values>)", each value a
// "?", a number, or either with a sign or in a CAST. The k-th "?" of the
// form is "?k" in the direct statement, so that the same values bind to it in
// the same order. nullopt for anything else.
std::optional<SentenciaDirecta> InsercionPorTabla(std::string_view forma);

// The direct UPDATE (ModificacionDirectaEnVista) for "UPDATE <vista> SET
// <columna> = <value> WHERE <column> = <value> AND ...", each value a "?",
// a text between apostrophes or a plain number; the k-th "?" is "?k" in the
// direct statement. nullopt for anything else.
std::optional<SentenciaDirecta> ModificacionPorTabla(std::string_view sql);

}  // namespace tolvane

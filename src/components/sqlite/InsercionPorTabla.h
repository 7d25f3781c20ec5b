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
std::optional<InsercionDirecta> InsercionPorTabla(std::string_view forma);

}  // namespace tolvane

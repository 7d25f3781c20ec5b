#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvane::fuzz {

// The entry functions of the fuzz targets: each takes any bytes, runs them
// through one reader of outside input and aborts the process when something
// that must hold of every input does not (a crash and a broken promise look
// the same to libFuzzer). They return 0, as libFuzzer wants.
//
// The same functions run under libFuzzer (fuzz/Entrada.cpp, built with
// clang by tools/fuzz.sh) and in the tests, which replay every input kept
// in tests/fixtures/fuzz/<target>.

// The transfer-file reader (LeerSentencias), the grouping by order, the key
// of a header statement, and the classification of a received file: what it
// lets through, run on a station in memory, inserts into the order views
// and does nothing else (an authorizer records it).
int LectorPedidos(const std::uint8_t* datos, std::size_t largo);

// The translation of a SQL Server batch for SQLite: tokens, statements and
// translated text.
int TraduccionSql(const std::uint8_t* datos, std::size_t largo);

// The suite's parameter text of the command line.
int ParametrosInicio(const std::uint8_t* datos, std::size_t largo);

}  // namespace tolvane::fuzz

#pragma once

#include <cstdint>
#include <string_view>

namespace tolvane {

// The number that the first characters of `texto` spell, as the suite reads
// numbers out of settings: blanks, tabs and line feeds are skipped wherever
// they stand; reading stops at the first character that cannot continue a
// decimal number (optional sign, digits, one ".", an optional exponent
// "e[+-]digits"). The decimal point is always ".", whatever the regional
// settings. 0 when no digit comes first: "  3x" is 3, "abc" is 0.
double NumeroInicial(std::string_view texto);

// `valor` rounded to a 16-bit integer, halves to the even neighbour. Raises
// the overflow error (6) outside -32768..32767 and for NaN.
std::int16_t EnteroCorto(double valor);

}  // namespace tolvane

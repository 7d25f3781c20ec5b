#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace tolvane {

// Fixed-point amount with four decimals, the suite's currency type.
struct Moneda {
  std::int64_t diezmilesimos = 0;

  // Rounds to four decimals, halves to the even neighbour. Raises the
  // overflow error outside the currency range.
  static Moneda DesdeDoble(double valor);
  double ADoble() const noexcept { return static_cast<double>(diezmilesimos) / 10000.0; }

  // Plain decimal text: leading minus for negatives, no thousands separator,
  // at most four decimals without trailing zeros, no separator for a whole
  // number ("0" for zero).
  std::string ATexto(char separadorDecimal) const;

  auto operator<=>(const Moneda&) const = default;
};

}  // namespace tolvane

#include "base/Moneda.h"

#include <cmath>

#include "base/ErrorEjecucion.h"

namespace tolvane {

Moneda Moneda::DesdeDoble(double valor) {
  const double escalado = std::nearbyint(valor * 10000.0);  // default rounding: half to even
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  if (!std::isfinite(escalado) || escalado >= 9223372036854775808.0 ||
      escalado < -9223372036854775808.0) {
    throw ErrorEjecucion(nro_error::kDesbordamiento, "Desbordamiento");
  }
  return Moneda{static_cast<std::int64_t>(escalado)};
}

std::string Moneda::ATexto(char separadorDecimal) const {
  const bool negativo = diezmilesimos < 0;
  // Work on the unsigned magnitude so that the most negative value is safe.
  const std::uint64_t magnitud = negativo ? 0 - static_cast<std::uint64_t>(diezmilesimos)
                                          : static_cast<std::uint64_t>(diezmilesimos);
  std::string texto = std::to_string(magnitud / 10000);
  std::uint64_t fraccion = magnitud % 10000;
  if (fraccion != 0) {
    std::string decimales(4, '0');
    for (int i = 3; i >= 0; --i) {
      decimales[static_cast<std::size_t>(i)] = static_cast<char>('0' + fraccion % 10);
      fraccion /= 10;
    }
    while (decimales.back() == '0') decimales.pop_back();
    texto += separadorDecimal;
    texto += decimales;
  }
  return negativo ? "-" + texto : texto;
}

}  // namespace tolvane

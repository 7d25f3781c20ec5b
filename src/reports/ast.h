#pragma once

#include <cstdint>

#include "sesion/Sesion.h"

namespace tolvane::ast {

// The chart-of-accounts structure of this installation: an account code is
// up to six levels of fixed width written one after the other (capítulo,
// subcapítulo, rubro, subrubro, cuenta, subcuenta). The widths come from the
// configuration table; every value is 0 until loaded and is overwritten by
// every load.
struct EstructuraCuentas {
  // Width of each level (CargarDigitosNivel).
  std::int16_t DigitosCapitulo = 0;
  std::int16_t DigitosSubCapitulo = 0;
  std::int16_t DigitosRubro = 0;
  std::int16_t DigitosSubRubro = 0;
  std::int16_t DigitosCuenta = 0;
  std::int16_t DigitosSubCuenta = 0;
  std::int16_t DigitosTotal = 0;
  // Code length at which each level ends (CargarFinNivel).
  std::int16_t FinCapitulo = 0;
  std::int16_t FinSubCapitulo = 0;
  std::int16_t FinRubro = 0;
  std::int16_t FinSubRubro = 0;
  std::int16_t FinCuenta = 0;
  std::int16_t FinSubCuenta = 0;
  std::int16_t LargoCodigo = 0;
};

// Reads the six widths of `e` through the session's LeerConfiguracion and
// sums them into DigitosTotal. A missing, blank or non-numeric key counts as 0. A width
// or a partial sum outside the 16-bit range raises the overflow error (6);
// what was set before it keeps its new value.
void CargarDigitosNivel(Sesion& sesion, EstructuraCuentas& e);

// Reads the six widths again and accumulates them into the level ends
// FinCapitulo..FinSubCuenta and LargoCodigo. Each end is rounded together
// with the running length, so a fractional width is not rounded on its own.
// Raises the overflow error like CargarDigitosNivel.
void CargarFinNivel(Sesion& sesion, EstructuraCuentas& e);

}  // namespace tolvane::ast

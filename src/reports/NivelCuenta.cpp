/*
 * Gives an account code's level colour and its neighbouring level lengths from the code's
 * character count. The length is compared with the level ends that each call reloads into the
 * caller's EstructuraCuentas. All three public functions share NivelDe and take one field of its
 * result.
 */
#include "reports/NivelCuenta.h"

#include <string_view>

#include "reports/ast.h"

namespace tolvane {
namespace {

struct Nivel {
  std::string_view color;
  std::int16_t siguiente;
  std::int16_t anterior;
};

// Characters, not bytes, of a UTF-8 text.
std::size_t Caracteres(const std::string& texto) {
  std::size_t caracteres = 0;
  for (char c : texto) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "Ñ" followed
    // by "1" counts as 2.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++caracteres;
  }
  return caracteres;
}

Nivel NivelDe(Sesion& sesion, ast::EstructuraCuentas& e, const std::string& cuenta) {
  // Reloaded on every call, which makes each public call read the configuration twice.
  ast::CargarDigitosNivel(sesion, e);
  ast::CargarFinNivel(sesion, e);
  const auto largo = static_cast<long>(Caracteres(cuenta));
  // The first row whose condition holds gives the level.
  if (largo == 0) return {"#f9aba9", e.FinCapitulo, 0};
  // With level ends 2, 4, 6, a code of length 3 fails this test and the next one, and takes the
  // "#f0bab7" row: next 6, previous 4.
  if (largo == e.FinCapitulo) return {"#f9aba9", e.FinSubCapitulo, 0};
  if (largo <= e.FinSubCapitulo) return {"#f0aaa8", e.FinRubro, e.FinCapitulo};
  if (largo <= e.FinRubro) return {"#f0bab7", e.FinSubRubro, e.FinSubCapitulo};
  if (largo <= e.FinSubRubro) return {"#f0cac6", e.FinCuenta, e.FinRubro};
  if (largo <= e.FinCuenta) return {"#ffcac4", e.FinSubCuenta, e.FinSubRubro};
  if (largo <= e.FinSubCuenta) return {"#ffcac3", e.FinSubCuenta, e.FinCuenta};
  return {"#f0cac0", e.FinSubCuenta, e.FinSubCuenta};
}

}  // namespace

std::string ColorNivel(Sesion& sesion, ast::EstructuraCuentas& estructura,
                       const std::string& cuenta) {
  return std::string(NivelDe(sesion, estructura, cuenta).color);
}

std::int16_t LargoNivelSiguiente(Sesion& sesion, ast::EstructuraCuentas& estructura,
                                 const std::string& cuenta) {
  return NivelDe(sesion, estructura, cuenta).siguiente;
}

std::int16_t LargoNivelAnterior(Sesion& sesion, ast::EstructuraCuentas& estructura,
                                const std::string& cuenta) {
  return NivelDe(sesion, estructura, cuenta).anterior;
}

}  // namespace tolvane

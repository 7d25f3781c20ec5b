/*
 * Loads the account structure's level widths and level ends from the configuration table. Both
 * loaders walk a six-entry table of configuration key and member pointer in level order. Each
 * key's text goes through NumeroInicial and is then narrowed to 16 bits by EnteroCorto.
 */
#include "reports/ast.h"

#include <array>
#include <string>
#include <string_view>

#include "base/NumeroInicial.h"
#include "config/TablaConfiguracion.h"

namespace tolvane::ast {
namespace {

// A level's configuration key and where its value goes. The two loads name
// the same settings with differently cased keys; the configuration table's
// key comparison decides whether they reach the same row.
struct Nivel {
  std::string_view clave;
  std::int16_t EstructuraCuentas::*destino;
};

constexpr std::array<Nivel, 6> kAnchos{{
    {"Digitos_Capitulo", &EstructuraCuentas::DigitosCapitulo},
    {"Digitos_SubCapitulo", &EstructuraCuentas::DigitosSubCapitulo},
    {"Digitos_Rubro", &EstructuraCuentas::DigitosRubro},
    {"Digitos_SubRubro", &EstructuraCuentas::DigitosSubRubro},
    {"Digitos_Cuenta", &EstructuraCuentas::DigitosCuenta},
    {"Digitos_SubCuenta", &EstructuraCuentas::DigitosSubCuenta},
}};

constexpr std::array<Nivel, 6> kFines{{
    {"DIGITOS_CAPITULO", &EstructuraCuentas::FinCapitulo},
    {"DIGITOS_SUBCAPITULO", &EstructuraCuentas::FinSubCapitulo},
    {"DIGITOS_RUBRO", &EstructuraCuentas::FinRubro},
    {"DIGITOS_SUBRUBRO", &EstructuraCuentas::FinSubRubro},
    {"DIGITOS_CUENTA", &EstructuraCuentas::FinCuenta},
    {"DIGITOS_SUBCUENTA", &EstructuraCuentas::FinSubCuenta},
}};

double LeerAncho(Sesion& sesion, std::string_view clave) {
  std::string valorAux;
  // valorAux is only the buffer LeerConfiguracion writes into; the number comes from the text that
  // call returns.
  return NumeroInicial(LeerConfiguracion(sesion, clave, valorAux));
}

}  // namespace

void CargarDigitosNivel(Sesion& sesion, EstructuraCuentas& e) {
  std::int16_t total = 0;
  for (const Nivel& nivel : kAnchos) e.*nivel.destino = EnteroCorto(LeerAncho(sesion, nivel.clave));
  for (const Nivel& nivel : kAnchos) {
    // The sum is formed in double, so a partial sum past the 16-bit range reaches EnteroCorto and
    // raises instead of wrapping; widths 2, 2, 2, 2, 3 and 3 give 14.
    total = EnteroCorto(static_cast<double>(total) + static_cast<double>(e.*nivel.destino));
  }
  // Set only after every sum has succeeded, so an overflow leaves DigitosTotal at its old value.
  e.DigitosTotal = total;
}

void CargarFinNivel(Sesion& sesion, EstructuraCuentas& e) {
  double anterior = 0;
  for (const Nivel& nivel : kFines) {
    // anterior holds the previous level's rounded end, so widths 1, 2 and 2 give ends 1, 3 and 5.
    e.*nivel.destino = EnteroCorto(LeerAncho(sesion, nivel.clave) + anterior);
    anterior = e.*nivel.destino;
  }
  // The last level's end is the whole code length.
  e.LargoCodigo = e.FinSubCuenta;
}

}  // namespace tolvane::ast

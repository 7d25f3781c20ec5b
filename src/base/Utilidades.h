#pragma once

#include <string>
#include <string_view>

#include "base/Moneda.h"
#include "base/Texto.h"
#include "base/Valor.h"

namespace tolvane {

// The suite's text and value helpers (suite/clsUtiles.h gives them as the
// component clsUtiles).
// The value with Null replaced by the empty value.
inline Valor NoNulo(const Valor& valor) {
  return valor.EsNulo() ? Valor() : valor;
}

// The number written at the start of `texto` (blanks before it skipped, an
// optional sign), as currency rounded to four decimals; 0 when the text
// does not start with a number. Both "." and "," are read as separators:
// when both appear, the last one is the decimal separator and the other
// groups thousands; a single kind that appears once is the decimal
// separator, repeated it groups thousands. So "12.5", "12,5" and
// "1.234,5" read as 12.5, 12.5 and 1234.5 under any regional settings.
// Raises the overflow error outside the currency range.
Moneda ValorNumerico(std::string_view texto);

// A code in its stored fixed-width form: blanks removed at both ends, then
// right-aligned with leading blanks to `largo` characters ("1" -> "   1").
// A longer code is returned whole, never cut.
std::string Rellenar(std::string_view texto, int largo);

// The folder with exactly one trailing backslash.
std::string AgregarBarra(std::string_view ruta);

// The text without the character where it leads the text: "=SRV01" gives
// "SRV01"; a character inside the text is kept ("a=b" stays "a=b").
std::string QuitarCaracter(std::string_view texto, char caracter);

// The stored form of a credential in the INI file and back. This is an
// obfuscation that keeps a password from being read at a glance, not
// encryption: anyone with this program can reverse it.
std::string Codificar(std::string_view texto);
// A text that is not in the stored form comes back unchanged.
std::string Decodificar(std::string_view texto);

// Words separated by blanks, tabs or line ends.
int ContarPalabras(std::string_view texto);

// At most `largo` characters (not bytes) of the text.
std::string Truncar(std::string_view texto, int largo);

}  // namespace tolvane

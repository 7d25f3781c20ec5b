/*
 * Converts a Valor to text, floating point, integer, currency and Boolean under a
 * ConfiguracionRegional. AEntero, AMoneda and ABooleano fall back on ADoble for the kinds they do
 * not take directly. So Null raises the invalid-use-of-Null error in all of them, and text is read
 * as a number only with the regional decimal separator.
 */
#include "base/Valor.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/ErrorEjecucion.h"
#include "base/Texto.h"

namespace tolvane {
namespace {

[[noreturn]] void ErrorNulo() {
  throw ErrorEjecucion(nro_error::kUsoNoValidoDeNull, "Uso no válido de Null");
}

[[noreturn]] void ErrorTipos() {
  throw ErrorEjecucion(nro_error::kTiposNoCoinciden, "No coinciden los tipos");
}

// A whole text read as a decimal number with the given separator; blanks
// around it are allowed.
bool LeerNumero(std::string_view texto, char separador, double& resultado) {
  while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
  while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
  if (texto.empty()) return false;
  std::string normal;
  normal.reserve(texto.size());
  for (char c : texto) {
    // With ',' as the separator, "1,5" reads 1.5 while "1.5" and "1.234,5" are refused, so
    // grouping marks are never accepted here.
    if (c == separador) {
      normal += '.';
    } else if (c == '.' || c == ',') {
      return false;  // the other separator is not a number here
    } else {
      normal += c;
    }
  }
  char* fin = nullptr;
  resultado = std::strtod(normal.c_str(), &fin);
  // The whole text must be consumed, so "12abc" fails; the finiteness check refuses "inf" and
  // "nan", which strtod accepts.
  return fin == normal.c_str() + normal.size() && std::isfinite(resultado);
}

}  // namespace

std::string DobleATexto(double valor, char separadorDecimal) {
  // As printf's "%.15G" writes it, faster.
  char buffer[64];
  const std::to_chars_result fin =
      std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::general, 15);
  std::string texto(buffer, fin.ptr);
  if (texto == "-0") texto = "0";
  for (char& c : texto) {
    if (c == '.') {
      c = separadorDecimal;
    } else {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));  // 1E+20, INF
    }
  }
  return texto;
}

std::string Valor::ATexto(const ConfiguracionRegional& regional) const {
  switch (TipoDato()) {
    case Tipo::kVacio:
      return {};
    case Tipo::kNulo:
      // ErrorNulo never returns, so control never falls through into the next case.
      ErrorNulo();
    case Tipo::kTexto:
      return std::get<std::string>(dato_);
    case Tipo::kEntero:
      return std::to_string(std::get<std::int64_t>(dato_));
    case Tipo::kDoble:
      return DobleATexto(std::get<double>(dato_), regional.separadorDecimal);
    case Tipo::kMoneda:
      return std::get<Moneda>(dato_).ATexto(regional.separadorDecimal);
    case Tipo::kFecha:
      return regional.FechaATexto(std::get<FechaHora>(dato_));
    case Tipo::kBooleano:
      return std::get<bool>(dato_) ? regional.textoVerdadero : regional.textoFalso;
  }
  return {};
}

double Valor::ADoble(const ConfiguracionRegional& regional) const {
  switch (TipoDato()) {
    case Tipo::kVacio:
      return 0;
    case Tipo::kNulo:
      ErrorNulo();
    case Tipo::kTexto: {
      double resultado = 0;
      if (!LeerNumero(std::get<std::string>(dato_), regional.separadorDecimal, resultado)) {
        ErrorTipos();
      }
      return resultado;
    }
    case Tipo::kEntero:
      return static_cast<double>(std::get<std::int64_t>(dato_));
    case Tipo::kDoble:
      return std::get<double>(dato_);
    case Tipo::kMoneda:
      return std::get<Moneda>(dato_).ADoble();
    case Tipo::kFecha:
      // A date has no numeric reading here: ADoble, and so AEntero and AMoneda, raise type
      // mismatch for it.
      ErrorTipos();
    case Tipo::kBooleano:
      // True converts to -1, so AEntero gives -1 for it.
      return std::get<bool>(dato_) ? -1.0 : 0.0;
  }
  return 0;
}

std::int64_t Valor::AEntero(const ConfiguracionRegional& regional) const {
  if (TipoDato() == Tipo::kEntero) return std::get<std::int64_t>(dato_);
  // nearbyint rounds under the current rounding mode, by default to even on ties: 2.5 gives 2 and
  // 3.5 gives 4.
  const double redondeado = std::nearbyint(ADoble(regional));
  // 2^63 is excluded because int64_t cannot hold it, and the negated form also refuses NaN, which
  // fails both comparisons.
  if (!(redondeado >= -9223372036854775808.0 && redondeado < 9223372036854775808.0)) {
    throw ErrorEjecucion(nro_error::kDesbordamiento, "Desbordamiento");
  }
  return static_cast<std::int64_t>(redondeado);
}

Moneda Valor::AMoneda(const ConfiguracionRegional& regional) const {
  if (TipoDato() == Tipo::kMoneda) return std::get<Moneda>(dato_);
  if (TipoDato() == Tipo::kEntero) {
    return Moneda::DesdeDoble(static_cast<double>(std::get<std::int64_t>(dato_)));
  }
  return Moneda::DesdeDoble(ADoble(regional));
}

bool Valor::ABooleano(const ConfiguracionRegional& regional) const {
  switch (TipoDato()) {
    case Tipo::kBooleano:
      return std::get<bool>(dato_);
    case Tipo::kTexto: {
      const std::string& texto = std::get<std::string>(dato_);
      if (IgualesSinMayusculas(texto, "True") ||
          IgualesSinMayusculas(texto, regional.textoVerdadero)) {
        return true;
      }
      if (IgualesSinMayusculas(texto, "False") ||
          IgualesSinMayusculas(texto, regional.textoFalso)) {
        return false;
      }
      // Other text must read as a number: "0" gives false, "2" gives true, and "abc" raises type
      // mismatch.
      return ADoble(regional) != 0;
    }
    default:
      return ADoble(regional) != 0;
  }
}

}  // namespace tolvane

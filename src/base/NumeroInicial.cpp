#include "base/NumeroInicial.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "base/ErrorEjecucion.h"

namespace tolvane {
namespace {

bool Salteable(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
bool EsDigito(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

double NumeroInicial(std::string_view texto) {
  // The characters that count, in order, without the skipped ones.
  std::string limpio;
  limpio.reserve(texto.size());
  for (char c : texto) {
    if (!Salteable(c)) limpio += c;
  }
  std::size_t i = 0;
  std::string numero;
  if (i < limpio.size() && (limpio[i] == '+' || limpio[i] == '-')) numero += limpio[i++];
  bool digitos = false;
  bool punto = false;
  for (; i < limpio.size(); ++i) {
    if (EsDigito(limpio[i])) {
      digitos = true;
    } else if (limpio[i] == '.' && !punto) {
      punto = true;
    } else {
      break;
    }
    numero += limpio[i];
  }
  if (!digitos) return 0;
  // An exponent counts only when at least one digit follows its sign.
  if (i < limpio.size() && (limpio[i] == 'e' || limpio[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < limpio.size() && (limpio[j] == '+' || limpio[j] == '-')) ++j;
    if (j < limpio.size() && EsDigito(limpio[j])) {
      std::size_t fin = j;
      while (fin < limpio.size() && EsDigito(limpio[fin])) ++fin;
      numero += limpio.substr(i, fin - i);
    }
  }
  // from_chars reads "." whatever the C locale says; a leading "+" it does
  // not take. Out of range it leaves the result alone: a negative exponent
  // means the number is too small to hold, anything else too large.
  const bool negativo = numero.front() == '-';
  const char* inicio = numero.data() + (numero.front() == '+' ? 1 : 0);
  double resultado = 0;
  const auto leido = std::from_chars(inicio, numero.data() + numero.size(), resultado);
  if (leido.ec == std::errc::result_out_of_range) {
    if (numero.find("e-") != std::string::npos || numero.find("E-") != std::string::npos) {
      return 0;
    }
    return negativo ? -HUGE_VAL : HUGE_VAL;
  }
  return resultado;
}

std::int16_t EnteroCorto(double valor) {
  const double redondeado = std::nearbyint(valor);
  if (!(redondeado >= -32768.0 && redondeado <= 32767.0)) {
    throw ErrorEjecucion(nro_error::kDesbordamiento, "Desbordamiento");
  }
  return static_cast<std::int16_t>(redondeado);
}

}  // namespace tolvane

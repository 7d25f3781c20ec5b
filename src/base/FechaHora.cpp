/*
 * Turns dates and times to and from ISO text: DesdeIso walks the text with one position that
 * LeerDigitos and Consumir move forward only on success, then checks the result with EsValida,
 * which limits the day with DiasDelMes and EsBisiesto.
 */
#include "base/FechaHora.h"

#include <cstdio>

namespace tolvane {
namespace {

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool EsBisiesto(int anio) {
  return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
}

int DiasDelMes(int anio, int mes) {
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Expects mes in 1..12; EsValida tests the month before it calls this.
  return mes == 2 && EsBisiesto(anio) ? 29 : kDias[mes - 1];
}

// Reads exactly `n` digits at `pos`.
bool LeerDigitos(std::string_view texto, std::size_t& pos, std::size_t n, int& valor) {
  // On failure neither pos nor valor changes.
  if (pos + n > texto.size()) return false;
  int resultado = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = texto[pos + i];
    if (c < '0' || c > '9') return false;
    resultado = resultado * 10 + (c - '0');
  }
  valor = resultado;
  pos += n;
  return true;
}

bool Consumir(std::string_view texto, std::size_t& pos, char c) {
  if (pos < texto.size() && texto[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

}  // namespace

bool FechaHora::EsValida() const noexcept {
  // The checks short-circuit left to right, so DiasDelMes is reached only once 1 <= mes <= 12.
  return anio >= 100 && anio <= 9999 && mes >= 1 && mes <= 12 && dia >= 1 &&
         dia <= DiasDelMes(anio, mes) && hora >= 0 && hora < 24 && minuto >= 0 && minuto < 60 &&
         segundo >= 0 && segundo < 60;
}

std::string FechaHora::AIso(bool omitirMedianoche) const {
  // Valid fields need 19 characters and a terminator; snprintf cuts anything longer instead of
  // writing past the buffer.
  char buffer[32];
  if (omitirMedianoche && EsMedianoche()) {
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", anio, mes, dia);
  } else {
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", anio, mes, dia, hora,
                  minuto, segundo);
  }
  return buffer;
}

std::optional<FechaHora> FechaHora::DesdeIso(std::string_view texto) {
  while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
  while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
  FechaHora f;
  std::size_t pos = 0;
  if (!LeerDigitos(texto, pos, 4, f.anio)) return std::nullopt;
  // A '-' after the year makes the '-' after the month required: "2024-0305" is refused.
  const bool separada = Consumir(texto, pos, '-');
  if (!LeerDigitos(texto, pos, 2, f.mes)) return std::nullopt;
  if (separada && !Consumir(texto, pos, '-')) return std::nullopt;
  if (!LeerDigitos(texto, pos, 2, f.dia)) return std::nullopt;
  // Anything after the date must be a time.
  if (pos < texto.size()) {
    if (!Consumir(texto, pos, 'T') && !Consumir(texto, pos, ' ')) return std::nullopt;
    if (!LeerDigitos(texto, pos, 2, f.hora) || !Consumir(texto, pos, ':') ||
        !LeerDigitos(texto, pos, 2, f.minuto)) {
      return std::nullopt;
    }
    // Seconds are optional and stay 0: "2024-03-05T10:30" gives 10:30:00.
    if (Consumir(texto, pos, ':') && !LeerDigitos(texto, pos, 2, f.segundo)) return std::nullopt;
    if (Consumir(texto, pos, '.')) {  // fractions of a second are dropped
      while (pos < texto.size() && texto[pos] >= '0' && texto[pos] <= '9') ++pos;
    }
    // Trailing characters, such as "10:30:00Z", make the whole text invalid.
    if (pos != texto.size()) return std::nullopt;
  }
  // Catches dates that parse but do not exist: "2023-02-29" gives nullopt.
  if (!f.EsValida()) return std::nullopt;
  return f;
}

}  // namespace tolvane

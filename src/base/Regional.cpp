/*
 * Turns dates into text and back under one set of regional settings, and builds those settings
 * from two optional environment values. Formatear and LeerFecha both walk a pattern in runs of one
 * repeated character, so "dd" is one field and "/" one separator. LeerFecha reads the short-date
 * pattern, then an optional time written with the time separator. A date read without a time is
 * midnight, which FechaATexto writes without a time.
 */
#include "base/Regional.h"

#include <cstdio>
#include <optional>

namespace tolvane {
namespace {

// Length of the run of equal characters starting at `pos`, at least 1: in "dd/MM/yyyy" it is 2 at
// 0, 1 at 2 and 4 at 6.
std::size_t LargoDeRepeticion(std::string_view patron, std::size_t pos) {
  std::size_t n = 1;
  while (pos + n < patron.size() && patron[pos + n] == patron[pos]) ++n;
  return n;
}

void AgregarNumero(std::string& destino, int valor, std::size_t ancho) {
  char buffer[16];
  // The width pads with zeros but never cuts: day 5 gives "05" under width 2 and "5" under width
  // 1, and a year above 9999 keeps all its digits.
  std::snprintf(buffer, sizeof buffer, "%0*d", static_cast<int>(ancho), valor);
  destino += buffer;
}

}  // namespace

ConfiguracionRegional RegionalDesde(const std::optional<std::string>& separadorDecimal,
                                    const std::optional<std::string>& formatoFecha) {
  ConfiguracionRegional regional;
  // Only the first character counts, so ".00" gives '.'; any other start keeps the default ','.
  if (separadorDecimal && !separadorDecimal->empty() &&
      (separadorDecimal->front() == '.' || separadorDecimal->front() == ',')) {
    regional.separadorDecimal = separadorDecimal->front();
  }
  if (formatoFecha && !formatoFecha->empty()) regional.formatoFechaCorta = *formatoFecha;
  return regional;
}

std::string ConfiguracionRegional::Formatear(const FechaHora& fecha,
                                             std::string_view patron) const {
  std::string texto;
  for (std::size_t pos = 0; pos < patron.size();) {
    const char c = patron[pos];
    const std::size_t n = LargoDeRepeticion(patron, pos);
    switch (c) {
      case 'd':
        AgregarNumero(texto, fecha.dia, n >= 2 ? 2 : 1);
        break;
      case 'M':
        AgregarNumero(texto, fecha.mes, n >= 2 ? 2 : 1);
        break;
      case 'y':
        if (n >= 4) {
          AgregarNumero(texto, fecha.anio, 4);
        } else {
          AgregarNumero(texto, fecha.anio % 100, 2);
        }
        break;
      case 'H':
      case 'h':
        AgregarNumero(texto, fecha.hora, n >= 2 ? 2 : 1);
        break;
      case 'm':
        AgregarNumero(texto, fecha.minuto, n >= 2 ? 2 : 1);
        break;
      case 's':
        AgregarNumero(texto, fecha.segundo, n >= 2 ? 2 : 1);
        break;
      case '/':
        texto.append(n, separadorFecha);
        break;
      case ':':
        texto.append(n, separadorHora);
        break;
      default:
        texto.append(n, c);
        break;
    }
    pos += n;
  }
  return texto;
}

std::string ConfiguracionRegional::FechaATexto(const FechaHora& fecha) const {
  std::string texto = Formatear(fecha, formatoFechaCorta);
  if (!fecha.EsMedianoche()) {
    texto += ' ';
    texto += Formatear(fecha, formatoHora);
  }
  return texto;
}

std::optional<FechaHora> ConfiguracionRegional::LeerFecha(std::string_view texto) const {
  while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
  while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
  FechaHora fecha;
  // The time starts at zero, so a text holding only a date reads as midnight.
  fecha.hora = fecha.minuto = fecha.segundo = 0;
  std::size_t pos = 0;
  // Reads up to `maximo` digits; at least one.
  auto leer = [&](std::size_t maximo, int& valor) {
    std::size_t n = 0;
    int resultado = 0;
    while (pos < texto.size() && n < maximo && texto[pos] >= '0' && texto[pos] <= '9') {
      resultado = resultado * 10 + (texto[pos] - '0');
      ++pos;
      ++n;
    }
    valor = resultado;
    return n;
  };
  const std::string_view patron = formatoFechaCorta;
  for (std::size_t p = 0; p < patron.size();) {
    const char c = patron[p];
    const std::size_t n = LargoDeRepeticion(patron, p);
    p += n;
    switch (c) {
      case 'd':
        if (leer(2, fecha.dia) == 0) return std::nullopt;
        break;
      case 'M':
        if (leer(2, fecha.mes) == 0) return std::nullopt;
        break;
      case 'y': {
        const std::size_t leidos = leer(4, fecha.anio);
        if (leidos == 2) {
          // Two digits are taken as a year: 29 becomes 2029 and 30 becomes 1930; one or three
          // digits make the text unreadable.
          fecha.anio += fecha.anio < 30 ? 2000 : 1900;  // the platform's two-digit year window
        } else if (leidos != 4) {
          return std::nullopt;
        }
        break;
      }
      default:
        for (std::size_t i = 0; i < n; ++i) {
          // Only '/' stands for the date separator; any other pattern character, ':' included,
          // must appear as it is, once for each repetition.
          const char esperado = c == '/' ? separadorFecha : c;
          if (pos >= texto.size() || texto[pos] != esperado) return std::nullopt;
          ++pos;
        }
        break;
    }
  }
  if (pos < texto.size()) {
    // After the date only a single blank and a time may follow: "05/03/2024 14:30" reads 14 h 30
    // min 0 s, and any trailing character makes the whole text unreadable.
    if (texto[pos] != ' ') return std::nullopt;
    ++pos;
    if (leer(2, fecha.hora) == 0 || pos >= texto.size() || texto[pos] != separadorHora) {
      return std::nullopt;
    }
    ++pos;
    if (leer(2, fecha.minuto) == 0) return std::nullopt;
    if (pos < texto.size() && texto[pos] == separadorHora) {
      ++pos;
      if (leer(2, fecha.segundo) == 0) return std::nullopt;
    }
    if (pos != texto.size()) return std::nullopt;
  }
  if (!fecha.EsValida()) return std::nullopt;
  return fecha;
}

}  // namespace tolvane

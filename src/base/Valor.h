#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "base/FechaHora.h"
#include "base/Moneda.h"
#include "base/Regional.h"

namespace tolvane {

// The value of a field or a variant: Null, empty (never assigned), text,
// whole number, double, currency, date/time or Boolean. Text is UTF-8.
class Valor {
 public:
  enum class Tipo { kVacio, kNulo, kTexto, kEntero, kDoble, kMoneda, kFecha, kBooleano };

  Valor() = default;
  Valor(std::string texto) : dato_(std::move(texto)) {}
  Valor(const char* texto) : dato_(std::string(texto)) {}
  Valor(std::int64_t entero) : dato_(entero) {}
  Valor(int entero) : dato_(static_cast<std::int64_t>(entero)) {}
  Valor(double doble) : dato_(doble) {}
  Valor(Moneda moneda) : dato_(moneda) {}
  Valor(FechaHora fecha) : dato_(fecha) {}
  Valor(bool booleano) : dato_(booleano) {}

  static Valor Nulo() {
    Valor valor;
    valor.dato_ = NuloTag{};
    return valor;
  }

  Tipo TipoDato() const noexcept { return static_cast<Tipo>(dato_.index()); }
  bool EsNulo() const noexcept { return TipoDato() == Tipo::kNulo; }
  bool EsVacio() const noexcept { return TipoDato() == Tipo::kVacio; }

  // The platform's standard conversion to text under the regional settings:
  // text unchanged; numbers as plain decimals with the regional separator;
  // a date as its short-date text plus the time unless it is midnight; an
  // empty value as "". Raises "Invalid use of Null" for Null.
  std::string ATexto(const ConfiguracionRegional& regional) const;

  // Numeric conversions. Text is read as a number written with the regional
  // decimal separator; a text that is not a number raises "Type mismatch",
  // Null raises "Invalid use of Null". Empty is 0.
  double ADoble(const ConfiguracionRegional& regional) const;
  // Rounds halves to the even neighbour; overflow raises error 6.
  std::int64_t AEntero(const ConfiguracionRegional& regional) const;
  Moneda AMoneda(const ConfiguracionRegional& regional) const;
  // Numbers are true when not 0; texts "True"/"False" and the regional words
  // in any case, or a number.
  bool ABooleano(const ConfiguracionRegional& regional) const;

  // Direct access; valid only for the matching type.
  const std::string& Texto() const { return std::get<std::string>(dato_); }
  std::int64_t Entero() const { return std::get<std::int64_t>(dato_); }
  double Doble() const { return std::get<double>(dato_); }
  const Moneda& Importe() const { return std::get<Moneda>(dato_); }
  const FechaHora& Fecha() const { return std::get<FechaHora>(dato_); }
  bool Booleano() const { return std::get<bool>(dato_); }

  friend bool operator==(const Valor&, const Valor&) = default;

 private:
  struct NuloTag {
    friend bool operator==(NuloTag, NuloTag) = default;
  };
  // Order matches Tipo.
  std::variant<std::monostate, NuloTag, std::string, std::int64_t, double, Moneda, FechaHora, bool>
      dato_;
};

// Text of a double as the platform writes it: up to 15 significant digits,
// no thousands separator, the regional decimal separator.
std::string DobleATexto(double valor, char separadorDecimal);

}  // namespace tolvane

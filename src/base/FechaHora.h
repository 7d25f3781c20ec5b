#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// A calendar date with a time of day, to the second, in local time. The
// database stores it in ISO 8601 form ("2024-03-05 10:30:00").
struct FechaHora {
  int anio = 1899;
  int mes = 12;
  int dia = 30;
  int hora = 0;
  int minuto = 0;
  int segundo = 0;

  bool EsMedianoche() const noexcept { return hora == 0 && minuto == 0 && segundo == 0; }
  bool EsValida() const noexcept;

  // "yyyy-mm-dd hh:mm:ss", or "yyyy-mm-dd" at midnight when `omitirMedianoche`.
  std::string AIso(bool omitirMedianoche = false) const;
  // Accepts "yyyy-mm-dd", "yyyy-mm-ddThh:mm[:ss[.fff]]" and the same with a
  // blank instead of T, and the unseparated "yyyymmdd[ hh:mm[:ss]]".
  static std::optional<FechaHora> DesdeIso(std::string_view texto);

  auto operator<=>(const FechaHora&) const = default;
};

}  // namespace tolvane

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/FechaHora.h"

namespace tolvane {

// The regional settings that the platform's standard conversions of numbers,
// dates and Booleans to text follow. A run's are its platform's
// (Plataforma::regional), read from its environment (see README, "Regional
// settings"); a test sets its platform's.
struct ConfiguracionRegional {
  char separadorDecimal = ',';
  // Patterns: d, dd, M, MM, yy, yyyy, H, HH, m, mm, s, ss; '/' and ':' stand
  // for the separators below; any other character is copied.
  std::string formatoFechaCorta = "dd/MM/yyyy";
  std::string formatoHora = "HH:mm:ss";
  char separadorFecha = '/';
  char separadorHora = ':';
  std::string textoVerdadero = "Verdadero";
  std::string textoFalso = "Falso";

  // Short date, then a blank and the time when it is not midnight.
  std::string FechaATexto(const FechaHora& fecha) const;
  std::string Formatear(const FechaHora& fecha, std::string_view patron) const;
  // Reads a date written in the short-date form (with or without a time).
  std::optional<FechaHora> LeerFecha(std::string_view texto) const;
};

// Settings from the values of the environment variables
// TOLVANE_SEPARADOR_DECIMAL ("." or ",") and TOLVANE_FORMATO_FECHA (not
// empty), over the defaults above; a value missing or not such is ignored.
ConfiguracionRegional RegionalDesde(const std::optional<std::string>& separadorDecimal,
                                    const std::optional<std::string>& formatoFecha);

}  // namespace tolvane

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/FechaHora.h"

namespace tolvane {

// The regional settings that the platform's standard conversions of numbers,
// dates and Booleans to text follow. The process default is read once from
// the environment (see README, "Regional settings"); tests install their own
// with FijarRegional.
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

const ConfiguracionRegional& Regional();
void FijarRegional(const ConfiguracionRegional& regional);

// Settings from the environment variables TOLVANE_SEPARADOR_DECIMAL and
// TOLVANE_FORMATO_FECHA, over the defaults above.
ConfiguracionRegional RegionalDelEntorno();

}  // namespace tolvane

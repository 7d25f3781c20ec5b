#pragma once

#include <string>
#include <string_view>

#include "base/ErrorEjecucion.h"
#include "base/Utilidades.h"

namespace tolvane {

// The suite's helper component, for the suite's callers: each member is the
// free function of the same name (base/Utilidades.h); MostrarError shows its
// box on the default session's platform.
class clsUtiles {
 public:
  Valor NoNulo(const Valor& valor) const { return tolvane::NoNulo(valor); }
  Moneda ValorNumerico(std::string_view texto) const { return tolvane::ValorNumerico(texto); }
  std::string Rellenar(std::string_view texto, int largo) const {
    return tolvane::Rellenar(texto, largo);
  }
  std::string AgregarBarra(std::string_view ruta) const { return tolvane::AgregarBarra(ruta); }
  std::string QuitarCaracter(std::string_view texto, char caracter) const {
    return tolvane::QuitarCaracter(texto, caracter);
  }
  std::string Codificar(std::string_view texto) const { return tolvane::Codificar(texto); }
  std::string Decodificar(std::string_view texto) const { return tolvane::Decodificar(texto); }
  int ContarPalabras(std::string_view texto) const { return tolvane::ContarPalabras(texto); }
  std::string Truncar(std::string_view texto, int largo) const {
    return tolvane::Truncar(texto, largo);
  }
  // Shows the error to the operator with Abort, Retry and Ignore and returns
  // the answer (3, 4 or 5).
  int MostrarError(const ErrorEjecucion& error, std::string_view rutina) const;
};

clsUtiles& Utiles();

}  // namespace tolvane

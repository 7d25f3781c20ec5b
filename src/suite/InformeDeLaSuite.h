#pragma once

#include <cstdint>
#include <string>

namespace tolvane {

// What the suite's two report classes (clsConsCptesVtas, clsCtrlDiff_HTM)
// offer alike, on the default session: the level of an account code (see
// NivelCuenta.h), loaded into ast::Estructura(), and the page head.
class InformeDeLaSuite {
 public:
  std::string ObtenerColorNivel(const std::string& Cuenta);
  std::int16_t ObtenerProximaCuenta(const std::string& Cuenta);
  std::int16_t ObtenerAnteriorCuenta(const std::string& Cuenta);

  // The page head; without `blnWithFrames` it ends with "<BODY>".
  std::string getCabeceraHTML(const std::string& Titulo, bool blnWithFrames = false);
};

}  // namespace tolvane

#pragma once

#include <cstdint>
#include <string>

namespace tolvane {

// The process-wide values that the common start-up publishes for the rest of
// the suite. They live for the whole process; tests reset them with
// ReiniciarGlobales().
struct ValoresGlobales {
  std::string AppDir;        // the program's folder with one trailing backslash
  std::string ArchivoAyuda;  // help file of the process
  std::string SeccionIni;    // workstation section of the INI file
  double BarrasPlanas = 1;
  std::string ParametroAdicional;
  std::string ParametroMenu;
  std::string UsuarioLogeado;
  std::string Caja = "1";
  std::string CadenaDSN;  // kept in memory only: it holds the password
  std::int32_t ColorFondo = 16777215;
  std::int32_t ColorLetra = 0;
  std::int16_t TimeOutComandos = 360;
};

ValoresGlobales& Globales();
void ReiniciarGlobales();

}  // namespace tolvane

#pragma once

#include <cstdint>
#include <string>

namespace tolvane {

// What the common start-up publishes for the rest of a run (the suite's
// process-wide values, Globales() in suite/ModGlobal.h).
struct ValoresDeInicio {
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

// What the start-up hands the suite's lookup component (clsConsultas): the
// engine and the catalogue file. The lookups belong to the other programs.
struct AjustesDeConsultas {
  std::string Motor;
  bool Habilitado = false;
  std::string Archivo;
};

// The application folder handed to the suite's components (clsAplicacion).
struct AjustesDeAplicacion {
  std::string Carpeta;
};

}  // namespace tolvane

#pragma once

#include <string>

namespace tolvane {

// The suite's lookup component. This program only hands it the engine and
// the catalogue file; the lookups themselves belong to the other programs.
class clsConsultas {
 public:
  std::string Motor;
  bool Habilitado = false;
  std::string Archivo;
};

clsConsultas& Consultas();

// Holder of the application folder for the suite's components.
class clsAplicacion {
 public:
  std::string Carpeta;
};

clsAplicacion& Aplicacion();

}  // namespace tolvane

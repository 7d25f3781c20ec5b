#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The suite's INI component, on the default session's platform
// (components/ArchivoIni.h says how files are read and found).
class clsArchivoIni {
 public:
  std::string LeerValor(std::string_view archivo, std::string_view seccion, std::string_view clave,
                        std::string_view defecto) const;
  std::string Ubicar(std::string_view archivo) const;
};

clsArchivoIni& ArchivoIni();

}  // namespace tolvane

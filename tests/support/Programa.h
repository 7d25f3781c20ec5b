#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tolvane::prueba {

// What a finished program left: its exit code (-1 when a signal ended it)
// and everything it wrote to standard output and standard error.
struct Ejecucion {
  int codigo = -1;
  std::string salida;
  std::string errores;
};

// Runs `programa` with `argumentos`, as a scheduler would: no shell, exactly
// the environment `variables`, standard output and error kept in files of
// `carpeta`. Waits for it to end.
Ejecucion EjecutarPrograma(const std::filesystem::path& programa,
                           const std::vector<std::string>& argumentos,
                           const std::map<std::string, std::string>& variables,
                           const std::filesystem::path& carpeta);

}  // namespace tolvane::prueba

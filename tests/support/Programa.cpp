/*
 * Runs a program to its end through Proceso and returns its exit code along with the contents of
 * the two output files. On Windows the test's variables are laid over this process's own
 * environment; on POSIX they are the whole environment.
 */
#include "support/Programa.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/PlataformaDePrueba.h"
#include "support/Proceso.h"

namespace tolvane::prueba {

Ejecucion EjecutarPrograma(const std::filesystem::path& programa,
                           const std::vector<std::string>& argumentos,
                           const std::map<std::string, std::string>& variables,
                           const std::filesystem::path& carpeta) {
  const auto salida = carpeta / "salida.txt";
  const auto errores = carpeta / "errores.txt";
  int codigo = -1;
  try {
#ifdef _WIN32
    const std::map<std::string, std::string> entorno = EntornoPropioCon(variables);
#else
    const std::map<std::string, std::string>& entorno = variables;
#endif
    Proceso proceso(programa, argumentos, entorno, salida, errores);
    codigo = proceso.Esperar();
    // A signal's 128 + N code becomes -1, so it cannot be taken for a code the program chose.
    if (proceso.PorSenal()) codigo = -1;
  } catch (const std::runtime_error& error) {
    // A failed start records a test failure and returns code -1 with empty output.
    ADD_FAILURE() << error.what();
    return {};
  }
  return {codigo, LeerBytes(salida), LeerBytes(errores)};
}

}  // namespace tolvane::prueba

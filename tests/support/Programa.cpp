#ifndef _WIN32  // the tests that start programs run on Linux

#include "support/Programa.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "support/PlataformaDePrueba.h"

namespace tolvane::prueba {

Ejecucion EjecutarPrograma(const std::filesystem::path& programa,
                           const std::vector<std::string>& argumentos,
                           const std::map<std::string, std::string>& variables,
                           const std::filesystem::path& carpeta) {
  std::vector<std::string> textos;
  for (const auto& [nombre, valor] : variables) textos.push_back(nombre + "=" + valor);
  std::vector<char*> envp;
  for (std::string& texto : textos) envp.push_back(texto.data());
  envp.push_back(nullptr);
  std::string ruta = programa.string();
  std::vector<std::string> palabras = argumentos;
  std::vector<char*> argv = {ruta.data()};
  for (std::string& palabra : palabras) argv.push_back(palabra.data());
  argv.push_back(nullptr);

  const auto salida = carpeta / "salida.txt";
  const auto errores = carpeta / "errores.txt";
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&acciones, 2, errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = 0;
  const int iniciado =
      posix_spawn(&pid, ruta.c_str(), &acciones, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&acciones);
  if (iniciado != 0) {
    ADD_FAILURE() << "cannot start " << ruta;
    return {};
  }
  int estado = 0;
  waitpid(pid, &estado, 0);
  return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, LeerBytes(salida), LeerBytes(errores)};
}

}  // namespace tolvane::prueba

#endif

/*
 * Starts a child with posix_spawn, with its standard output and error sent into freshly truncated
 * files, and follows it through waitpid. Estado holds the pid and the raw wait status. Once
 * terminado is set, waitpid is not called again for that child, so Termino, Esperar, PorSenal and
 * Matar can be called in any order, more than once, and each reads the stored status. The
 * destructor calls Matar, so a child still running is killed and reaped.
 */
#ifndef _WIN32

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <stdexcept>

#include "support/Proceso.h"

extern char** environ;

namespace tolvane::prueba {

struct Proceso::Estado {
  pid_t pid = -1;
  int estado = 0;
  bool terminado = false;
};

Proceso::Proceso(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
                 const std::map<std::string, std::string>& entorno,
                 const std::filesystem::path& salida, const std::filesystem::path& errores)
    : estado_(std::make_unique<Estado>()) {
  // The strings stay alive in textos and palabras, so the char pointers in envp and argv remain
  // valid until posix_spawn returns; argv[0] is the program path.
  std::vector<std::string> textos;
  for (const auto& [nombre, valor] : entorno) textos.push_back(nombre + "=" + valor);
  std::vector<char*> envp;
  for (std::string& texto : textos) envp.push_back(texto.data());
  envp.push_back(nullptr);
  std::string ruta = programa.string();
  std::vector<std::string> palabras = argumentos;
  std::vector<char*> argv = {ruta.data()};
  for (std::string& palabra : palabras) argv.push_back(palabra.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  // Descriptors 1 and 2 are opened only in the child, with O_TRUNC and mode 0600, so a rerun into
  // the same folder starts with empty files.
  posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&acciones, 2, errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // posix_spawn, unlike posix_spawnp, does not search PATH, so the path must work as given.
  const int error =
      ::posix_spawn(&estado_->pid, ruta.c_str(), &acciones, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&acciones);
  if (error != 0) throw std::runtime_error("no se pudo iniciar " + ruta);
}

Proceso::~Proceso() {
  Matar();
}

bool Proceso::Termino() {
  if (!estado_->terminado && ::waitpid(estado_->pid, &estado_->estado, WNOHANG) == estado_->pid) {
    estado_->terminado = true;
  }
  return estado_->terminado;
}

int Proceso::Esperar() {
  if (!estado_->terminado) {
    // Retries only when a signal interrupted the wait; any other failure still marks the child
    // ended.
    while (::waitpid(estado_->pid, &estado_->estado, 0) < 0 && errno == EINTR) {
    }
    estado_->terminado = true;
  }
  // Example: a child killed by SIGKILL (9) gives 137; one that called exit(3) gives 3.
  return PorSenal() ? 128 + WTERMSIG(estado_->estado) : WEXITSTATUS(estado_->estado);
}

bool Proceso::PorSenal() {
  return Termino() && WIFSIGNALED(estado_->estado);
}

bool Proceso::Matar() {
  if (Termino()) return false;
  ::kill(estado_->pid, SIGKILL);
  Esperar();
  return true;
}

std::map<std::string, std::string> EntornoPropioCon(
    const std::map<std::string, std::string>& variables) {
  std::map<std::string, std::string> entorno = variables;
  for (char** v = environ; *v != nullptr; ++v) {
    const std::string variable(*v);
    const auto igual = variable.find('=');
    if (igual != std::string::npos) {
      // emplace does not overwrite, so names in variables win: variables {A=1} with A=2 in environ
      // keeps A=1.
      entorno.emplace(variable.substr(0, igual), variable.substr(igual + 1));
    }
  }
  return entorno;
}

}  // namespace tolvane::prueba

#endif

#include "ProgramaEnCurso.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>

#include "support/PlataformaDePrueba.h"

extern char** environ;

namespace tolvane::prueba {

ProgramaEnCurso::ProgramaEnCurso(std::filesystem::path raiz, std::filesystem::path datos,
                                 std::map<std::string, std::string> entorno)
    : raiz_(std::move(raiz)), datos_(std::move(datos)), entorno_(std::move(entorno)) {
  static int instancias = 0;
  const std::string nombre = "programa-" + std::to_string(++instancias);
  salida_ = raiz_.parent_path() / (nombre + ".salida.txt");
  errores_ = raiz_.parent_path() / (nombre + ".errores.txt");
}

ProgramaEnCurso::~ProgramaEnCurso() {
  Matar();
}

void ProgramaEnCurso::Iniciar(const std::string& parametros) {
  if (!terminado_) throw std::logic_error("el programa ya está corriendo");
  // An invalid Qt platform makes sure that no window system is touched.
  std::map<std::string, std::string> variables = entorno_;
  variables.emplace("QT_QPA_PLATFORM", "no-existe");
  variables.emplace("TOLVANE_RAIZ", raiz_.string());
  variables.emplace("TOLVANE_DATOS", datos_.string());
  std::vector<std::string> textos;
  for (char** v = environ; *v != nullptr; ++v) {
    const std::string variable(*v);
    const std::string nombre = variable.substr(0, variable.find('='));
    if (nombre != "DISPLAY" && nombre != "WAYLAND_DISPLAY" && !variables.contains(nombre)) {
      textos.push_back(variable);
    }
  }
  for (const auto& [nombre, valor] : variables) textos.push_back(nombre + "=" + valor);
  std::vector<char*> env;
  for (std::string& texto : textos) env.push_back(texto.data());
  env.push_back(nullptr);

  std::string programa = TOLVANE_PROGRAMA;
  std::string argumento = parametros;
  char* argv[] = {programa.data(), argumento.data(), nullptr};
  const std::string salida = salida_.string();
  const std::string errores = errores_.string();
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&acciones, 2, errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  const int error = ::posix_spawn(&pid_, argv[0], &acciones, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&acciones);
  if (error != 0) throw std::runtime_error("no se pudo iniciar " + programa);
  terminado_ = false;
}

bool ProgramaEnCurso::Termino() {
  if (!terminado_ && ::waitpid(pid_, &estado_, WNOHANG) == pid_) terminado_ = true;
  return terminado_;
}

int ProgramaEnCurso::Esperar() {
  if (!terminado_) {
    while (::waitpid(pid_, &estado_, 0) < 0 && errno == EINTR) {
    }
    terminado_ = true;
  }
  return WIFEXITED(estado_) ? WEXITSTATUS(estado_) : 128 + WTERMSIG(estado_);
}

bool ProgramaEnCurso::Matar() {
  if (Termino()) return false;
  ::kill(pid_, SIGKILL);
  Esperar();
  return true;
}

std::string ProgramaEnCurso::Salida() const {
  return LeerBytes(salida_);
}

std::string ProgramaEnCurso::Errores() const {
  return LeerBytes(errores_);
}

int Ejecutar(ProgramaEnCurso& programa, const std::string& parametros) {
  programa.Iniciar(parametros);
  return programa.Esperar();
}

}  // namespace tolvane::prueba

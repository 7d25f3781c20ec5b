#ifndef _WIN32

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/ErrorEjecucion.h"
#include "os/Procesos.h"
#include "os/Rutas.h"
#include "os/TextoDeErrno.h"

extern char** environ;

namespace tolvane {
namespace {

constexpr int kCodigoDesconocido = -1;

class ProcesoPosix final : public ProcesoIniciado {
 public:
  explicit ProcesoPosix(pid_t pid) : pid_(pid) {}
  // A process that has ended is reaped here; one still running is left to
  // run on.
  ~ProcesoPosix() override { Consultar(); }
  ProcesoPosix(const ProcesoPosix&) = delete;
  ProcesoPosix& operator=(const ProcesoPosix&) = delete;

  std::optional<int> Consultar() override {
    if (codigo_) return codigo_;
    int estado = 0;
    pid_t respuesta = 0;
    do {
      respuesta = ::waitpid(pid_, &estado, WNOHANG);
    } while (respuesta < 0 && errno == EINTR);
    if (respuesta == 0) return std::nullopt;
    if (respuesta < 0) {
      codigo_ = kCodigoDesconocido;
    } else if (WIFEXITED(estado)) {
      codigo_ = WEXITSTATUS(estado);
    } else if (WIFSIGNALED(estado)) {
      codigo_ = 128 + WTERMSIG(estado);  // as the shells report it
    } else {
      return std::nullopt;  // stopped or continued: still there
    }
    return codigo_;
  }

 private:
  pid_t pid_;
  std::optional<int> codigo_;  // once reaped, the pid may belong to another process
};

[[noreturn]] void NoSePudoIniciar(const Plataforma& sistema, int codigo, const std::string& ruta) {
  std::int32_t numero = nro_error::kErrorEntradaSalida;
  if (codigo == ENOENT || codigo == ENOTDIR) numero = nro_error::kArchivoNoEncontrado;
  if (codigo == EACCES || codigo == EPERM) numero = nro_error::kPermisoDenegado;
  throw ErrorEjecucion(
      numero, "No se pudo iniciar " + NombreDeRuta(sistema, ruta) + ": " + TextoDeErrno(codigo));
}

// This process's environment without what stays with the program.
std::vector<char*> EntornoDelGuion() {
  std::vector<char*> entorno;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view entrada(*variable);
    if (!SeQuedaEnElPrograma(entrada.substr(0, entrada.find('=')))) entorno.push_back(*variable);
  }
  entorno.push_back(nullptr);
  return entorno;
}

// Starts `argv[0]`; returns the errno of the attempt, 0 on success. The
// descriptor `heredado` (-1: none) stays open in the program.
int Lanzar(const std::string& carpeta, std::vector<std::string> argumentos, int heredado,
           pid_t& pid) {
  std::vector<char*> argv;
  for (std::string& argumento : argumentos) argv.push_back(argumento.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addchdir_np(&acciones, carpeta.c_str());
  // A descriptor duplicated onto itself loses its close-on-exec flag.
  if (heredado >= 0) posix_spawn_file_actions_adddup2(&acciones, heredado, heredado);
  std::vector<char*> entorno = EntornoDelGuion();
  const int resultado =
      ::posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), entorno.data());
  posix_spawn_file_actions_destroy(&acciones);
  return resultado;
}

}  // namespace

std::unique_ptr<ProcesoIniciado> IniciarPrograma(const Plataforma& sistema, std::string_view ruta,
                                                 const Cerrojo* heredado) {
  const std::filesystem::path local = std::filesystem::absolute(RutaLocal(sistema, ruta));
  struct stat info {};
  if (::stat(local.c_str(), &info) != 0) NoSePudoIniciar(sistema, errno, std::string(ruta));
  if (!S_ISREG(info.st_mode)) NoSePudoIniciar(sistema, ENOENT, std::string(ruta));
  const std::string carpeta = local.parent_path().string();
  pid_t pid = 0;
  int error = ENOEXEC;
  // A script that may be run as it is runs directly; one without the
  // execute permission, or without a "#!" line, runs under the shell.
  const int fd = heredado != nullptr ? heredado->Descriptor() : -1;
  if (::access(local.c_str(), X_OK) == 0) error = Lanzar(carpeta, {local.string()}, fd, pid);
  if (error == ENOEXEC) error = Lanzar(carpeta, {"/bin/sh", local.string()}, fd, pid);
  if (error != 0) NoSePudoIniciar(sistema, error, std::string(ruta));
  return std::make_unique<ProcesoPosix>(pid);
}

}  // namespace tolvane

#endif

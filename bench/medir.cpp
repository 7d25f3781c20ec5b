// medir: runs one program and says how long it took and how much memory it
// held at most, for bench/run.
//
//   medir [--entrada FILE] [--salida FILE] -- PROGRAM [ARGUMENTS...]
//
// Prints one line: the wall-clock seconds from start to end, the peak
// resident memory in KiB (ru_maxrss of the child) and the exit code. The
// program's standard input may come from a file; its standard output goes to
// the file named, else nowhere, so that it never mixes with that line; its
// standard error stays the terminal's.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

int Uso() {
  std::fprintf(stderr,
               "uso: medir [--entrada ARCHIVO] [--salida ARCHIVO] -- PROGRAMA [ARGUMENTOS...]\n");
  return 2;
}

// Adds to `acciones` that descriptor `destino` of the child is `ruta`.
bool Redirigir(posix_spawn_file_actions_t& acciones, int destino, const char* ruta, int banderas) {
  if (ruta == nullptr) return true;
  return posix_spawn_file_actions_addopen(&acciones, destino, ruta, banderas, 0644) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* entrada = nullptr;
  const char* salida = "/dev/null";
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view opcion(argv[i]);
    if (opcion == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) return Uso();
    if (opcion == "--entrada") {
      entrada = argv[++i];
    } else if (opcion == "--salida") {
      salida = argv[++i];
    } else {
      return Uso();
    }
  }
  if (i >= argc) return Uso();

  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  if (!Redirigir(acciones, STDIN_FILENO, entrada, O_RDONLY) ||
      !Redirigir(acciones, STDOUT_FILENO, salida, O_WRONLY | O_CREAT | O_TRUNC)) {
    std::fprintf(stderr, "medir: no se pudo preparar la redirección\n");
    return 2;
  }
  std::vector<char*> argumentos(argv + i, argv + argc);
  argumentos.push_back(nullptr);

  const auto inicio = std::chrono::steady_clock::now();
  pid_t hijo = 0;
  const int error =
      posix_spawnp(&hijo, argumentos[0], &acciones, nullptr, argumentos.data(), environ);
  posix_spawn_file_actions_destroy(&acciones);
  if (error != 0) {
    std::fprintf(stderr, "medir: no se pudo iniciar %s: %s\n", argumentos[0], std::strerror(error));
    return 2;
  }
  int estado = 0;
  rusage uso{};
  while (wait4(hijo, &estado, 0, &uso) < 0) {
    if (errno != EINTR) {
      std::perror("medir: wait4");
      return 2;
    }
  }
  const std::chrono::duration<double> segundos = std::chrono::steady_clock::now() - inicio;
  const int codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
  std::printf("%.6f %ld %d\n", segundos.count(), uso.ru_maxrss, codigo);
  return 0;
}

#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tolvane::prueba {

// A program started as a separate process, without a shell, with exactly
// the environment `entorno` and its standard output and error in the files
// `salida` and `errores`; followed while it runs. posix_spawn on POSIX,
// CreateProcessW on Windows.
class Proceso {
 public:
  Proceso(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
          const std::map<std::string, std::string>& entorno, const std::filesystem::path& salida,
          const std::filesystem::path& errores);
  Proceso(const Proceso&) = delete;
  Proceso& operator=(const Proceso&) = delete;
  // One still running when the object goes is killed.
  ~Proceso();

  bool Termino();
  // The exit code; on POSIX 128 + the signal that ended it.
  int Esperar();
  // Whether a signal ended it (never on Windows).
  bool PorSenal();
  // SIGKILL, on Windows TerminateProcess as taskkill /F does; waits for
  // it. False when it had ended already.
  bool Matar();

 private:
  struct Estado;
  std::unique_ptr<Estado> estado_;
};

// How a program ends a line of its console output (and cmd.exe's echo a
// line it appends to a file): CR LF on Windows.
#ifdef _WIN32
inline constexpr const char* kFinDeLinea = "\r\n";
#else
inline constexpr const char* kFinDeLinea = "\n";
#endif

// This process's own environment with `variables` on top (names compared
// as the system does: on Windows without regard to case). A Windows program
// started with less than its parent's (SystemRoot, the system folders in
// PATH) does not run, so the tests start from it there.
std::map<std::string, std::string> EntornoPropioCon(
    const std::map<std::string, std::string>& variables);

}  // namespace tolvane::prueba

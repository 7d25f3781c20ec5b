#include "app/programa/AvanceEnTerminal.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <chrono>
#include <iostream>
#include <string>

namespace tolvane {
namespace {

constexpr long long kDesde = 2000;
constexpr auto kCada = std::chrono::milliseconds(200);

class AvanceEnError : public Avance {
 public:
  void Informar(std::string_view que, long long hechos) override {
    if (hechos < kDesde) return;
    que_ = que;
    hechos_ = hechos;
    const auto ahora = std::chrono::steady_clock::now();
    if (mostrado_ && ahora - ultimo_ < kCada) return;
    ultimo_ = ahora;
    mostrado_ = true;
    Mostrar();
  }

  // The last count, and the line is left for the messages after it.
  void Terminar() override {
    if (!mostrado_) return;
    Mostrar();
    std::cerr << '\n' << std::flush;
    mostrado_ = false;
  }

 private:
  void Mostrar() const { std::cerr << "\rtolvane: " << hechos_ << ' ' << que_ << std::flush; }

  bool mostrado_ = false;
  std::string que_;
  long long hechos_ = 0;
  std::chrono::steady_clock::time_point ultimo_;
};

bool ErrorEsTerminal() {
#ifdef _WIN32
  // A console, not merely a character device: NUL is one too.
  DWORD modo = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &modo) != 0;
#else
  return ::isatty(STDERR_FILENO) != 0;
#endif
}

}  // namespace

std::shared_ptr<Avance> AvanceEnTerminal() {
  if (!ErrorEsTerminal()) return nullptr;
  return std::make_shared<AvanceEnError>();
}

}  // namespace tolvane

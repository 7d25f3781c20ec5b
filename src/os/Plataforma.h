#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FechaHora.h"
#include "base/Regional.h"

namespace tolvane {

// The operating-system services the core uses, each behind a small
// interface so that tests can put their own in place. A routine that needs
// them is handed the platform (a session's Sistema()); none reads Os().

class Reloj {
 public:
  virtual ~Reloj() = default;
  virtual FechaHora Ahora() const = 0;
};

class Ambiente {
 public:
  virtual ~Ambiente() = default;
  // nullopt when the variable is not set.
  virtual std::optional<std::string> Variable(std::string_view nombre) const = 0;
  virtual std::string NombreMaquina() const = 0;
  virtual std::string UsuarioSistema() const = 0;
};

// Message-box styles and answers, with the numbers the suite uses.
namespace msgbox {
inline constexpr int kSoloAceptar = 0;
inline constexpr int kAbortarReintentarIgnorar = 2;
inline constexpr int kIconoCritico = 16;
inline constexpr int kIconoExclamacion = 48;

inline constexpr int kAceptar = 1;
inline constexpr int kCancelar = 2;
inline constexpr int kAbortar = 3;
inline constexpr int kReintentar = 4;
inline constexpr int kIgnorar = 5;
inline constexpr int kSi = 6;
inline constexpr int kNo = 7;
}  // namespace msgbox

// The answer of a box that nobody can answer: as if dismissed with its
// safest button (Abort, Cancel, No or OK).
int RespuestaSinOperador(int estilo);

// Modal message boxes. `estilo` is the suite's style code (buttons + icon);
// the result is the answer code of the button pressed.
class Dialogos {
 public:
  virtual ~Dialogos() = default;
  // The one way to a box: the text and the title with `secretos` and every
  // password item masked (OcultarSecretos), whatever the box is made of, so
  // that no caller can show a credential an error description quotes.
  int Mostrar(const std::string& texto, int estilo, const std::string& titulo,
              const std::vector<std::string>& secretos = {});

 private:
  // Shows the box as given, already masked.
  virtual int MostrarCaja(const std::string& texto, int estilo, const std::string& titulo) = 0;
};

// Lets the window process its pending messages from inside an operation.
class Eventos {
 public:
  virtual ~Eventos() = default;
  virtual void Procesar() = 0;
};

// Holds the calling thread for a while (Pausar, Procesos.h).
class Espera {
 public:
  virtual ~Espera() = default;
  virtual void Pausar(std::chrono::milliseconds duracion) = 0;
};

// The changes the file layer makes on disk (Archivos.h).
enum class CambioEnDisco {
  kCrearCarpeta,
  kAbrir,
  kEscribir,
  kSincronizar,
  kCerrar,
  kMover,
  kBorrar
};

// Sees every change the file layer is about to make on disk, so that a test
// can make any one of them fail the way a full or broken disk does.
class FallosDeDisco {
 public:
  virtual ~FallosDeDisco() = default;
  // 0 lets the change happen; an errno value makes it fail with that error.
  virtual int Antes(CambioEnDisco cambio, const std::filesystem::path& ruta) = 0;
};

struct Plataforma {
  std::shared_ptr<Reloj> reloj;
  std::shared_ptr<Ambiente> ambiente;
  std::shared_ptr<Dialogos> dialogos;
  std::shared_ptr<Eventos> eventos;
  // Null in the program: the thread really waits.
  std::shared_ptr<Espera> espera;
  // Null in the program: nothing stands between the file layer and the disk.
  std::shared_ptr<FallosDeDisco> fallosDeDisco;
  // Where the drive letters of Windows paths live (see RutaLocal); empty when
  // neither TOLVANE_RAIZ nor HOME says, which the program refuses to guess.
  std::filesystem::path raiz;
  // The running program: its folder, its file name without extension and the
  // product name of its version information.
  std::filesystem::path carpetaEjecutable;
  std::string nombreEjecutable = "tolvane";
  std::string nombreProducto = "tolvane";
  // The process command line: the arguments after the program's path, as the
  // platform hands them over (on POSIX the arguments joined by blanks).
  std::string lineaComandos;
  // The run's regional settings, which the standard conversions of numbers,
  // dates and Booleans to text follow (RegionalDesde its environment).
  ConfiguracionRegional regional;
};

// The process-wide services, created on first use with the real ones:
// the system clock, the process environment, message boxes on standard error
// (answered with Abort or OK, never waiting), no event processing, the
// root from TOLVANE_RAIZ (default: $HOME/.local/share/tolvane) and the
// regional settings of the environment. Only the programs' main() and the
// suite's default session (suite/) take it; they hand it to everything else.
Plataforma& Os();

// Puts `nueva` in place for the life of the object and restores the previous
// services afterwards. For tests and for main().
class PlataformaTemporal {
 public:
  explicit PlataformaTemporal(Plataforma nueva) : anterior_(Os()) { Os() = std::move(nueva); }
  ~PlataformaTemporal() { Os() = std::move(anterior_); }
  PlataformaTemporal(const PlataformaTemporal&) = delete;
  PlataformaTemporal& operator=(const PlataformaTemporal&) = delete;

 private:
  Plataforma anterior_;
};

// The whole seconds the environment variable `nombre` of `ambiente` gives
// (0 to 999999), or `porDefecto` when it is unset or not such a number.
int SegundosDeVariable(const Ambiente& ambiente, std::string_view nombre, int porDefecto);

// The real services, for composing a Plataforma.
std::shared_ptr<Reloj> RelojDelSistema();
std::shared_ptr<Ambiente> AmbienteDelProceso();
// Boxes on standard error, answered at once as nobody can answer them; a
// title that is just `nombreProducto` (the platform's) is left out.
std::shared_ptr<Dialogos> DialogosEnConsola(std::string nombreProducto);

// Shortcuts on a given platform.
inline FechaHora Ahora(const Plataforma& sistema) {
  return sistema.reloj->Ahora();
}
inline void ProcesarEventos(const Plataforma& sistema) {
  if (sistema.eventos) sistema.eventos->Procesar();
}
// A box of `sistema`'s dialogs; `secretos` are the credentials the text may
// quote (the session's Secretos()), masked in the box.
inline int MostrarMensaje(const Plataforma& sistema, const std::string& texto, int estilo,
                          const std::string& titulo, const std::vector<std::string>& secretos) {
  return sistema.dialogos->Mostrar(texto, estilo, titulo, secretos);
}
}  // namespace tolvane

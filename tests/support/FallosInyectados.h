#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "components/conexion/Motor.h"
#include "os/Plataforma.h"
#include "sesion/Sesion.h"

namespace tolvane::prueba {

// The process dying at an operation. It is no ErrorEjecucion, so no error
// trap of the program stops it: it leaves every routine at once, as SIGKILL
// would. The test then closes the connections, which rolls back an open
// transaction as the database does for a client that died.
struct CaidaSimulada {
  std::string operacion;
};

enum class ModoFallo {
  kError,             // the operation fails: the database refuses it, the disk is full
  kRespuestaPerdida,  // the database carries it out, but its answer never arrives
  kCaida,             // the process dies just before it
};

// Counts the operations of the database and of the disk that pass through
// the wrappers below, and makes the `fallarEn`-th of them fail in the way
// `modo` says. With `fallarEn` 0 nothing fails, and Vistas() says how many
// operations a run has: every one of them is a failure point. (Dying while
// a script runs leaves what dying at the next operation leaves.)
//
// A lost answer only happens to the database; in that mode the disk is not
// counted.
class PlanDeFallos {
 public:
  enum class Parte { kBase, kDisco };

  PlanDeFallos() = default;
  PlanDeFallos(int fallarEn, ModoFallo modo) : fallarEn_(fallarEn), modo_(modo) {}

  // Before an operation: throws CaidaSimulada when the process dies here;
  // true when the operation must fail or lose its answer.
  bool Antes(Parte parte, std::string_view operacion);

  ModoFallo Modo() const noexcept { return modo_; }
  int Vistas() const noexcept { return vistas_; }
  // The operation that failed; empty while none has.
  const std::string& Fallida() const noexcept { return fallida_; }

 private:
  int fallarEn_ = 0;
  ModoFallo modo_ = ModoFallo::kError;
  int vistas_ = 0;
  std::string fallida_;
};

// While it lives, every embedded database that the connection component
// opens is the real one wrapped so that its calls (and the rows its cursors
// read) count in `plan`, and so does every change of the file layer of
// `sistema` on disk (and of the process-wide platform, which the file layer
// still reads in places). Puts the real backends back afterwards. Connect
// after creating it.
class FallosInstalados {
 public:
  FallosInstalados(std::shared_ptr<PlanDeFallos> plan, Sesion& sesion);
  ~FallosInstalados();
  FallosInstalados(const FallosInstalados&) = delete;
  FallosInstalados& operator=(const FallosInstalados&) = delete;

 private:
  Sesion& sesion_;
  Plataforma& sistema_;
  std::shared_ptr<FallosDeDisco> disco_;
};

// A pause that returns at once, so that a transfer's wait for its script
// costs a test no time.
class EsperaInstantanea final : public Espera {
 public:
  void Pausar(std::chrono::milliseconds) override {}
};

}  // namespace tolvane::prueba

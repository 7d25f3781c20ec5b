#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "components/conexion/Enlace.h"
#include "components/conexion/Errores.h"
#include "components/dialecto/SentenciasPermitidas.h"

namespace tolvane {

// Runs a transfer batch on `enlace` as one transaction and returns the errors the
// database reported for it. With no error the batch is committed; with any
// error it is rolled back, so nothing of it stays. A batch that cannot be
// sent at all counts as failed with that error. With `permitidas` (a
// received file) the engine is confined to it while the batch runs
// (Motor::Confinar). An error's Sentencia numbers the statements of its
// piece; those of the transaction's own BEGIN and COMMIT have none.
std::vector<ErrorAdo> EjecutarEnTransaccion(Enlace& enlace, std::string_view lote,
                                            const SentenciasPermitidas* permitidas = nullptr);

// The same for a batch made piece by piece, so that it is never held whole:
// `siguiente` gives the next piece of whole statements, nullopt after the
// last. The pieces run in order, one call each, in the one transaction; the
// errors are those of all of them, as one batch would give them. A piece that
// `siguiente` cannot make (it raises ErrorEjecucion) fails the batch with
// that error.
std::vector<ErrorAdo> EjecutarEnTransaccion(
    Enlace& enlace, const std::function<std::optional<std::string_view>()>& siguiente,
    const SentenciasPermitidas* permitidas = nullptr);

// The same for statements run one at a time with their values bound
// (Motor::EjecutarSentencia): `siguiente` runs the next one and says false
// after the last. The first that fails (it raises ErrorEjecucion) fails the
// batch with its errors, and none after it runs.
std::vector<ErrorAdo> EjecutarUnaAUnaEnTransaccion(Enlace& enlace,
                                                   const std::function<bool()>& siguiente);

// The same, always rolled back: what the database would say to the batch,
// leaving nothing of it behind.
std::vector<ErrorAdo> ProbarEnTransaccion(
    Enlace& enlace, const std::function<std::optional<std::string_view>()>& siguiente,
    const SentenciasPermitidas* permitidas = nullptr);

// A transaction on `enlace` around several steps, so that what one step reads
// is still so when a later one writes: on the embedded engine it holds the
// write lock from its start, so another program's change waits for it.
// EjecutarEnTransaccion inside it nests (its COMMIT only counts down; any
// ROLLBACK ends both). Rolled back when dropped unconfirmed.
class TransaccionAbierta {
 public:
  explicit TransaccionAbierta(Enlace& enlace);
  ~TransaccionAbierta();
  TransaccionAbierta(const TransaccionAbierta&) = delete;
  TransaccionAbierta& operator=(const TransaccionAbierta&) = delete;

  // The errors of BEGIN TRANSACTION; empty when the transaction is open.
  const std::vector<ErrorAdo>& ErroresAlComenzar() const noexcept { return alComenzar_; }
  // Commits; with an error, rolls back and returns the errors.
  std::vector<ErrorAdo> Confirmar();
  void Deshacer();

 private:
  Enlace& enlace_;
  std::vector<ErrorAdo> alComenzar_;
  bool abierta_ = false;
};

}  // namespace tolvane

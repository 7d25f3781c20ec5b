#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sesion/Sesion.h"

namespace tolvane {

// How a run of Enviar or Recibir ended, as each returns it: the program's
// exit status and the window's report are made from it.
enum class EstadoTransferencia {
  kCompletada,             // the transfer went through
  kSinPendientes,          // export: no pending order, nothing touched
  kEnCurso,                // refused: another transfer of this process, or of another
                           // program on the same folder, is running
  kErrorBaseDatos,         // a query failed, or the database reported errors for a batch
  kErrorArchivo,           // the transfer file could not be written, or the received one read
  kSinArchivo,             // the download script left no file to import
  kScriptNoIniciado,       // the transfer script could not be started
  kScriptFallido,          // the script ended with an exit code not counted as success
  kConfiguracionInvalida,  // a setting of the environment cannot be read; nothing was done
  kParcial,                // the transfer went through, but some orders were set aside
};

struct ResultadoTransferencia {
  ResultadoTransferencia(EstadoTransferencia estado_ = EstadoTransferencia::kCompletada,
                         std::string detalle_ = {}, bool mostrado_ = false)
      : estado(estado_), detalle(std::move(detalle_)), mostrado(mostrado_) {}

  EstadoTransferencia estado = EstadoTransferencia::kCompletada;
  // What happened, for the operator; empty when there is nothing to say.
  std::string detalle;
  // The operator has already seen `detalle` in a message box.
  bool mostrado = false;
  // What the run moved, for the run journal: orders and lines written or
  // imported, orders left out as held already, the transfer file with its
  // size, and the script with its exit code once it ran.
  long long pedidos = 0;
  long long renglones = 0;
  std::optional<long long> omitidos;
  std::optional<long long> bytes;
  std::string archivo;
  std::string script;
  std::optional<int> codigoScript;
  // A preview: what the database would refuse.
  std::vector<std::string> rechazos;

  bool Fallo() const noexcept {
    return estado != EstadoTransferencia::kCompletada &&
           estado != EstadoTransferencia::kSinPendientes;
  }
};

// The outcome of a transfer refused because another one runs.
ResultadoTransferencia TransferenciaRechazada();
// The same when another program held the transfer folder `carpeta` for
// longer than the `segundos` waited.
ResultadoTransferencia CarpetaOcupada(const Plataforma& sistema, std::string_view carpeta,
                                      int segundos);

// Holds the session's one transfer slot for its lifetime. A transfer waits
// for its script while the window keeps handling clicks, so a second click
// could otherwise start another transfer on the same files and connection.
class TurnoDeTransferencia {
 public:
  explicit TurnoDeTransferencia(Sesion& sesion);
  ~TurnoDeTransferencia();
  TurnoDeTransferencia(const TurnoDeTransferencia&) = delete;
  TurnoDeTransferencia& operator=(const TurnoDeTransferencia&) = delete;

  // False when another transfer holds the slot.
  explicit operator bool() const noexcept { return obtenido_; }

 private:
  Sesion& sesion_;
  bool obtenido_;
};

}  // namespace tolvane

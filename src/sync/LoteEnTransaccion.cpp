#include "sync/LoteEnTransaccion.h"

#include "base/Trampa.h"
#include "components/conexion/Enlace.h"

namespace tolvane {
namespace {

ErrorAdo ComoErrorAdo(const ErrorEjecucion& error) {
  return {error.Numero(), error.Descripcion(), 0, {}, error.Origen()};
}

// Runs `sql` on `enlace` and returns the errors of that call only. The connection
// empties its Errors at the start of every call that reaches the database
// and records there what a failing call raises; a closed connection raises
// before that.
std::vector<ErrorAdo> Ejecutar(Enlace& enlace, std::string_view sql) {
  Trampa paso(OmitirFallos());
  const bool enviado = paso([&] { enlace.Ejecutar(sql); });
  std::vector<ErrorAdo> copia;
  if (enlace.conexion().Abierta()) {
    const Errores& errores = enlace.conexion().Errors();
    for (int i = 0; i < errores.Count(); ++i) copia.push_back(errores.Item(i));
  }
  if (copia.empty() && !enviado) copia.push_back(ComoErrorAdo(*paso.UltimoError()));
  return copia;
}

// The engine confined to `permitidas` (when given) for its lifetime: the
// program's own BEGIN and COMMIT stay outside.
class Confinado {
 public:
  Confinado(Enlace& enlace, const SentenciasPermitidas* permitidas)
      : enlace_(enlace), confinado_(permitidas != nullptr) {
    if (confinado_) enlace_.conexion().MotorAbierto().Confinar(permitidas);
  }
  ~Confinado() {
    if (confinado_ && enlace_.conexion().Abierta())
      enlace_.conexion().MotorAbierto().Confinar(nullptr);
  }
  Confinado(const Confinado&) = delete;
  Confinado& operator=(const Confinado&) = delete;

 private:
  Enlace& enlace_;
  bool confinado_;
};

// The errors of the transaction's own statements: they are none of the
// batch's, whose statements the errors number.
std::vector<ErrorAdo> DeLaTransaccion(Enlace& enlace, std::string_view sql) {
  std::vector<ErrorAdo> errores = Ejecutar(enlace, sql);
  for (ErrorAdo& error : errores) error.Sentencia = 0;
  return errores;
}

// The one piece of a batch held whole.
std::function<std::optional<std::string_view>()> UnaPieza(std::string_view lote) {
  return [lote, dado = false]() mutable -> std::optional<std::string_view> {
    if (dado) return std::nullopt;
    dado = true;
    return lote;
  };
}

// Runs the next step of a batch, adding the errors it gives; false after the
// last step, or when the batch cannot go on.
using PasoDeLote = std::function<bool(std::vector<ErrorAdo>&)>;

// The pieces of a batch, each run confined to `permitidas` when given.
PasoDeLote EnPiezas(Enlace& enlace,
                    const std::function<std::optional<std::string_view>()>& siguiente,
                    const SentenciasPermitidas* permitidas) {
  return [&enlace, &siguiente, permitidas](std::vector<ErrorAdo>& errores) {
    const std::optional<std::string_view> pieza = siguiente();
    if (!pieza) return false;
    // Only the pieces run confined: the program's own queries that make
    // them (what the station holds already) stay outside.
    const Confinado confinado(enlace, permitidas);
    const std::vector<ErrorAdo> deLaPieza = Ejecutar(enlace, *pieza);
    errores.insert(errores.end(), deLaPieza.begin(), deLaPieza.end());
    return true;
  };
}

// The batch in one transaction, committed when `confirmar` and no error came.
std::vector<ErrorAdo> EnTransaccion(Enlace& enlace, const PasoDeLote& siguiente, bool confirmar) {
  std::vector<ErrorAdo> errores = DeLaTransaccion(enlace, "BEGIN TRANSACTION");
  if (!errores.empty()) return errores;
  // A step that fails to run fails the batch as a statement would.
  Trampa paso(OmitirFallos());
  bool sigue = true;
  while (sigue) {
    if (!paso([&] { sigue = siguiente(errores); })) break;
  }
  if (paso.UltimoError()) errores.push_back(ComoErrorAdo(*paso.UltimoError()));
  if (errores.empty() && confirmar) {
    errores = DeLaTransaccion(enlace, "COMMIT TRANSACTION");
    if (errores.empty()) return errores;
  }
  // The database may have ended the transaction itself; an error of the
  // rollback then says nothing new.
  Ejecutar(enlace, "ROLLBACK TRANSACTION");
  return errores;
}

}  // namespace

std::vector<ErrorAdo> EjecutarEnTransaccion(Enlace& enlace, std::string_view lote,
                                            const SentenciasPermitidas* permitidas) {
  const auto pieza = UnaPieza(lote);
  return EnTransaccion(enlace, EnPiezas(enlace, pieza, permitidas), true);
}

std::vector<ErrorAdo> EjecutarEnTransaccion(
    Enlace& enlace, const std::function<std::optional<std::string_view>()>& siguiente,
    const SentenciasPermitidas* permitidas) {
  return EnTransaccion(enlace, EnPiezas(enlace, siguiente, permitidas), true);
}

std::vector<ErrorAdo> EjecutarUnaAUnaEnTransaccion(Enlace& enlace,
                                                   const std::function<bool()>& siguiente) {
  const PasoDeLote sentencia = [&siguiente](std::vector<ErrorAdo>& errores) {
    try {
      return siguiente();
    } catch (const ErrorDeBase& error) {
      // Every record the database gave, as a batch's statement leaves them.
      errores.insert(errores.end(), error.Registros().begin(), error.Registros().end());
      return false;
    }
  };
  return EnTransaccion(enlace, sentencia, true);
}

std::vector<ErrorAdo> ProbarEnTransaccion(
    Enlace& enlace, const std::function<std::optional<std::string_view>()>& siguiente,
    const SentenciasPermitidas* permitidas) {
  return EnTransaccion(enlace, EnPiezas(enlace, siguiente, permitidas), false);
}

TransaccionAbierta::TransaccionAbierta(Enlace& enlace)
    : enlace_(enlace), alComenzar_(Ejecutar(enlace, "BEGIN TRANSACTION")) {
  abierta_ = alComenzar_.empty();
}

TransaccionAbierta::~TransaccionAbierta() {
  Deshacer();
}

std::vector<ErrorAdo> TransaccionAbierta::Confirmar() {
  if (!abierta_) return {};
  abierta_ = false;
  std::vector<ErrorAdo> errores = Ejecutar(enlace_, "COMMIT TRANSACTION");
  if (!errores.empty()) Ejecutar(enlace_, "ROLLBACK TRANSACTION");
  return errores;
}

void TransaccionAbierta::Deshacer() {
  if (!abierta_) return;
  abierta_ = false;
  Ejecutar(enlace_, "ROLLBACK TRANSACTION");
}

}  // namespace tolvane

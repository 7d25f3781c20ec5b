#include "sync/LoteEnTransaccion.h"

#include "components/clsConexion.h"
#include "errors/Trampa.h"

namespace tolvane {
namespace {

ErrorAdo ComoErrorAdo(const ErrorEjecucion& error) {
  return {error.Numero(), error.Descripcion(), 0, {}, error.Origen()};
}

// Runs `sql` on Cnn and returns the errors of that call only. The connection
// empties its Errors at the start of every call that reaches the database
// and records there what a failing call raises; a closed connection raises
// before that.
std::vector<ErrorAdo> Ejecutar(std::string_view sql) {
  Trampa paso(OmitirFallos());
  const bool enviado = paso([&] { Cnn().Ejecutar(sql); });
  std::vector<ErrorAdo> copia;
  if (Cnn().conexion().Abierta()) {
    const Errores& errores = Cnn().conexion().Errors();
    for (int i = 0; i < errores.Count(); ++i) copia.push_back(errores.Item(i));
  }
  if (copia.empty() && !enviado) copia.push_back(ComoErrorAdo(*paso.UltimoError()));
  return copia;
}

// The engine confined to `permitidas` (when given) for its lifetime: the
// program's own BEGIN and COMMIT stay outside.
class Confinado {
 public:
  explicit Confinado(const SentenciasPermitidas* permitidas) : confinado_(permitidas != nullptr) {
    if (confinado_) Cnn().conexion().MotorAbierto().Confinar(permitidas);
  }
  ~Confinado() {
    if (confinado_ && Cnn().conexion().Abierta()) Cnn().conexion().MotorAbierto().Confinar(nullptr);
  }
  Confinado(const Confinado&) = delete;
  Confinado& operator=(const Confinado&) = delete;

 private:
  bool confinado_;
};

// The errors of the transaction's own statements: they are none of the
// batch's, whose statements the errors number.
std::vector<ErrorAdo> DeLaTransaccion(std::string_view sql) {
  std::vector<ErrorAdo> errores = Ejecutar(sql);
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

// The batch in one transaction, committed when `confirmar` and no error came.
std::vector<ErrorAdo> EnTransaccion(
    const std::function<std::optional<std::string_view>()>& siguiente,
    const SentenciasPermitidas* permitidas, bool confirmar) {
  std::vector<ErrorAdo> errores = DeLaTransaccion("BEGIN TRANSACTION");
  if (!errores.empty()) return errores;
  // A piece that cannot be made fails the batch as a statement would.
  Trampa paso(OmitirFallos());
  std::optional<std::string_view> pieza;
  while (paso([&] { pieza = siguiente(); }) && pieza) {
    // Only the pieces run confined: the program's own queries that make
    // them (what the station holds already) stay outside.
    std::optional<Confinado> confinado;
    if (!paso([&] { confinado.emplace(permitidas); })) break;
    const std::vector<ErrorAdo> deLaPieza = Ejecutar(*pieza);
    errores.insert(errores.end(), deLaPieza.begin(), deLaPieza.end());
  }
  if (paso.UltimoError()) errores.push_back(ComoErrorAdo(*paso.UltimoError()));
  if (errores.empty() && confirmar) {
    errores = DeLaTransaccion("COMMIT TRANSACTION");
    if (errores.empty()) return errores;
  }
  // The database may have ended the transaction itself; an error of the
  // rollback then says nothing new.
  Ejecutar("ROLLBACK TRANSACTION");
  return errores;
}

}  // namespace

std::vector<ErrorAdo> EjecutarEnTransaccion(std::string_view lote,
                                            const SentenciasPermitidas* permitidas) {
  return EnTransaccion(UnaPieza(lote), permitidas, true);
}

std::vector<ErrorAdo> EjecutarEnTransaccion(
    const std::function<std::optional<std::string_view>()>& siguiente,
    const SentenciasPermitidas* permitidas) {
  return EnTransaccion(siguiente, permitidas, true);
}

std::vector<ErrorAdo> ProbarEnTransaccion(
    const std::function<std::optional<std::string_view>()>& siguiente,
    const SentenciasPermitidas* permitidas) {
  return EnTransaccion(siguiente, permitidas, false);
}

TransaccionAbierta::TransaccionAbierta() : alComenzar_(Ejecutar("BEGIN TRANSACTION")) {
  abierta_ = alComenzar_.empty();
}

TransaccionAbierta::~TransaccionAbierta() {
  Deshacer();
}

std::vector<ErrorAdo> TransaccionAbierta::Confirmar() {
  if (!abierta_) return {};
  abierta_ = false;
  std::vector<ErrorAdo> errores = Ejecutar("COMMIT TRANSACTION");
  if (!errores.empty()) Ejecutar("ROLLBACK TRANSACTION");
  return errores;
}

void TransaccionAbierta::Deshacer() {
  if (!abierta_) return;
  abierta_ = false;
  Ejecutar("ROLLBACK TRANSACTION");
}

}  // namespace tolvane

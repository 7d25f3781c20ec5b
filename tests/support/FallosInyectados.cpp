/*
 * Wraps the embedded SQLite backend, its cursors and the disk hook of the platform, so that each
 * operation first asks a shared PlanDeFallos whether to fail. The plan counts operations in the
 * order they arrive. At the chosen count it records the operation's name and then throws
 * CaidaSimulada or returns true. On true, a database wrapper throws a lost-connection
 * ErrorEjecucion; in lost-answer mode a batch or statement first runs for real. A disk change gets
 * ENOSPC instead. FallosInstalados puts the wrappers on both connections of the session and on
 * both platforms, and its destructor removes them.
 */
#include "support/FallosInyectados.h"

#include <cerrno>
#include <utility>

#include "base/ErrorEjecucion.h"
#include "components/motores/MotoresReales.h"
#include "components/sqlite/MotorSqlite.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane::prueba {
namespace {

using Parte = PlanDeFallos::Parte;

// The first line of a batch names it well enough in a report.
std::string Resumen(std::string_view sql) {
  // Leading CR, LF and spaces are skipped; a batch that is all blank gives an empty summary.
  const std::size_t inicio = sql.find_first_not_of("\r\n ");
  if (inicio == std::string_view::npos) return {};
  sql = sql.substr(inicio);
  // Cuts at the first line break or at 60 characters. With no break, find_first_of gives npos, min
  // gives 60, and substr stops at the end of the text. Example: "\n  SELECT a\nFROM t" gives
  // "SELECT a".
  return std::string(sql.substr(0, std::min(sql.find_first_of("\r\n"), std::size_t{60})));
}

[[noreturn]] void ConexionPerdida(std::string_view operacion) {
  throw ErrorEjecucion(nro_error::kFalloGeneral, "Se perdió la conexión con la base de datos (" +
                                                     std::string(operacion) + ")");
}

class CursorConFallos final : public Cursor {
 public:
  CursorConFallos(std::unique_ptr<Cursor> real, std::shared_ptr<PlanDeFallos> plan)
      : real_(std::move(real)), plan_(std::move(plan)) {}
  const std::vector<std::string>& Columnas() const override { return real_->Columnas(); }
  bool Siguiente(std::vector<Valor>& fila) override {
    // Every call counts, the last one that finds no row included. A query with 3 rows costs 5
    // operations: the query itself and 4 calls here.
    if (plan_->Antes(Parte::kBase, "leer una fila")) ConexionPerdida("leer una fila");
    return real_->Siguiente(fila);
  }

 private:
  std::unique_ptr<Cursor> real_;
  std::shared_ptr<PlanDeFallos> plan_;
};

class MotorConFallos final : public Motor {
 public:
  MotorConFallos(std::unique_ptr<Motor> real, std::shared_ptr<PlanDeFallos> plan)
      : real_(std::move(real)), plan_(std::move(plan)) {}

  std::string NombreMotor() const override { return real_->NombreMotor(); }

  void EjecutarLote(std::string_view lote, Errores& errores, long& afectados) override {
    const std::string que = "lote " + Resumen(lote);
    // The plan is asked before the real call, so in error mode the real batch never runs.
    if (!plan_->Antes(Parte::kBase, que)) return real_->EjecutarLote(lote, errores, afectados);
    // In lost-answer mode the batch really runs, and any errors it added stay in `errores`; then
    // the connection is reported as lost.
    if (plan_->Modo() == ModoFallo::kRespuestaPerdida)
      real_->EjecutarLote(lote, errores, afectados);
    ConexionPerdida(que);
  }

  std::unique_ptr<Cursor> Consultar(std::string_view sql,
                                    std::span<const Valor> parametros) override {
    const std::string que = "consulta " + Resumen(sql);
    // A query has no lost-answer branch: in that mode it fails without running.
    if (plan_->Antes(Parte::kBase, que)) ConexionPerdida(que);
    // The cursor shares the same plan, so reading rows keeps advancing the same count.
    return std::make_unique<CursorConFallos>(real_->Consultar(sql, parametros), plan_);
  }

  long EjecutarSentencia(std::string_view sql, std::span<const Valor> parametros) override {
    const std::string que = "sentencia " + Resumen(sql);
    if (!plan_->Antes(Parte::kBase, que)) return real_->EjecutarSentencia(sql, parametros);
    if (plan_->Modo() == ModoFallo::kRespuestaPerdida) real_->EjecutarSentencia(sql, parametros);
    ConexionPerdida(que);
  }

  void FijarTiempoEspera(int segundos) override { real_->FijarTiempoEspera(segundos); }
  void FijarBaseDefecto(const std::string& base) override { real_->FijarBaseDefecto(base); }
  void FijarAislamiento(int nivel) override { real_->FijarAislamiento(nivel); }

 private:
  std::unique_ptr<Motor> real_;
  std::shared_ptr<PlanDeFallos> plan_;
};

const char* NombreDe(CambioEnDisco cambio) {
  switch (cambio) {
    case CambioEnDisco::kCrearCarpeta:
      return "crear la carpeta";
    case CambioEnDisco::kAbrir:
      return "abrir para escribir";
    case CambioEnDisco::kEscribir:
      return "escribir";
    case CambioEnDisco::kSincronizar:
      return "llevar al disco";
    case CambioEnDisco::kCerrar:
      return "cerrar";
    case CambioEnDisco::kMover:
      return "renombrar a";
    case CambioEnDisco::kBorrar:
      return "borrar";
  }
  return "?";
}

// A full disk: every change it is asked to fail fails with ENOSPC.
class DiscoConFallos final : public FallosDeDisco {
 public:
  explicit DiscoConFallos(std::shared_ptr<PlanDeFallos> plan) : plan_(std::move(plan)) {}
  int Antes(CambioEnDisco cambio, const std::filesystem::path& ruta) override {
    const std::string que = std::string(NombreDe(cambio)) + " " + ruta.filename().string();
    // ENOSPC is returned as an errno value, and 0 lets the change go ahead.
    return plan_->Antes(Parte::kDisco, que) ? ENOSPC : 0;
  }

 private:
  std::shared_ptr<PlanDeFallos> plan_;
};

}  // namespace

bool PlanDeFallos::Antes(Parte parte, std::string_view operacion) {
  // In lost-answer mode disk operations are neither counted nor failed, so the failure points are
  // database operations only.
  if (modo_ == ModoFallo::kRespuestaPerdida && parte != Parte::kBase) return false;
  // The count goes up before it is compared, so the first operation is number 1. It only grows, so
  // at most one operation per plan ever matches.
  if (++vistas_ != fallarEn_) return false;
  // The name is stored before the throw, so a test that catches CaidaSimulada can still read
  // Fallida().
  fallida_ = std::string(operacion);
  if (modo_ == ModoFallo::kCaida) throw CaidaSimulada{fallida_};
  return true;
}

FallosInstalados::FallosInstalados(std::shared_ptr<PlanDeFallos> plan, Sesion& sesion)
    : sesion_(sesion), sistema_(sesion.Sistema()), disco_(std::make_shared<DiscoConFallos>(plan)) {
  // Every connection gets the wrapped embedded backend, whatever server or connection string it
  // names.
  UsarMotores(
      sesion_,
      [plan](const Plataforma& sistema, const DatosConexion& datos) -> std::unique_ptr<Motor> {
        return std::make_unique<MotorConFallos>(std::make_unique<MotorSqlite>(sistema, datos),
                                                plan);
      });
  // The session's platform and the process-wide one get the same hook, so file code that reads
  // either one is counted.
  for (Plataforma* plataforma : {&sistema_, &Os()}) plataforma->fallosDeDisco = disco_;
}

FallosInstalados::~FallosInstalados() {
  UsarMotores(sesion_, MotoresReales());
  for (Plataforma* plataforma : {&sistema_, &Os()}) {
    // The hook is cleared only where it is still this one, so a hook installed in the meantime by
    // someone else is left in place.
    if (plataforma->fallosDeDisco == disco_) plataforma->fallosDeDisco.reset();
  }
}

}  // namespace tolvane::prueba

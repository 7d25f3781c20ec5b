/*
 * While a ServidorSimulado lives, both connections of its session open backends from its factory.
 * A connection that names a server or gives a connection string gets a MotorSimulado that shares
 * one Estado with the test; any other connection gets the embedded SQLite backend. MotorSimulado
 * writes each batch, each set of connection data and each default base into that Estado. It throws
 * a run-time error while `fallos` is positive, and it reports the chosen native error for a login
 * batch through Errores. The destructor puts the real backends back.
 */
#include "ServidorSimulado.h"

#include "base/ErrorEjecucion.h"
#include "components/motores/MotoresReales.h"
#include "components/sqlite/MotorSqlite.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane::prueba {
namespace {

// SQL Server's messages for the native errors of sp_addlogin.
std::string Descripcion(std::int32_t nativo) {
  // Any number without a case gets a generic text; for example, 123 gives "Error 123".
  switch (nativo) {
    case 15025:
      return "The server principal 'KT_JWHLTTUEHPMD' already exists.";
    case 15010:
      return "The database 'KT_JWHLTTUEHPMD' does not exist. Supply a valid database name.";
    case 15116:
      return "Password validation failed. The password does not meet the operating system "
             "policy requirements because it is too short.";
    default:
      return "Error " + std::to_string(nativo);
  }
}

class SinFilas final : public Cursor {
 public:
  const std::vector<std::string>& Columnas() const override { return columnas_; }
  bool Siguiente(std::vector<Valor>&) override { return false; }

 private:
  std::vector<std::string> columnas_;
};

class MotorSimulado final : public Motor {
 public:
  explicit MotorSimulado(std::shared_ptr<ServidorSimulado::Estado> estado)
      : estado_(std::move(estado)) {}

  std::string NombreMotor() const override { return estado_->motor; }

  void EjecutarLote(std::string_view lote, Errores& errores, long& afectados) override {
    afectados = 0;
    // The batch is recorded before the failure check, so batches that throw still appear in
    // `lotes`, in the order they came.
    estado_->lotes.emplace_back(lote);
    // Each failing batch uses up one count: with `fallos` 2, the first two batches throw and the
    // third runs normally.
    if (estado_->fallos > 0) {
      --estado_->fallos;
      throw ErrorEjecucion(estado_->errorAlEjecutar, "fallo simulado", "Servidor simulado");
    }
    // The match is on this exact prefix, two spaces included, so a login batch written differently
    // gets no error. The error is added to Errores and not thrown, and `afectados` stays 0.
    if (lote.starts_with("EXEC  sp_addlogin") && estado_->nativoDelLogin != 0) {
      errores.Agregar(ErrorAdo{nro_error::kErrorEnComando, Descripcion(estado_->nativoDelLogin),
                               estado_->nativoDelLogin, "42000",
                               "Microsoft OLE DB Provider for SQL Server"});
    }
  }
  std::unique_ptr<Cursor> Consultar(std::string_view, std::span<const Valor>) override {
    // The cursor has no columns and reports the end at once, whatever the query and its
    // parameters.
    return std::make_unique<SinFilas>();
  }
  long EjecutarSentencia(std::string_view, std::span<const Valor>) override { return 0; }
  void FijarTiempoEspera(int) override {}
  void FijarBaseDefecto(const std::string& base) override {
    estado_->basesPorDefecto.push_back(base);
  }
  void FijarAislamiento(int) override {}

 private:
  std::shared_ptr<ServidorSimulado::Estado> estado_;
};

}  // namespace

ServidorSimulado::ServidorSimulado(Sesion& sesion) : sesion_(sesion) {
  UsarMotores(sesion_,
              [estado = estado_](const Plataforma& sistema,
                                 const DatosConexion& datos) -> std::unique_ptr<Motor> {
                // Only a connection with neither a server nor a connection string gets the real
                // embedded database.
                if (datos.servidor.empty() && datos.cadenaConexion.empty()) {
                  return std::make_unique<MotorSqlite>(sistema, datos);
                }
                estado->conexiones.push_back(datos);
                return std::make_unique<MotorSimulado>(estado);
              });
}

ServidorSimulado::~ServidorSimulado() {
  // Backends that are already open keep whatever they are; only connections opened from now on get
  // the real factory.
  UsarMotores(sesion_, MotoresReales());
}

}  // namespace tolvane::prueba

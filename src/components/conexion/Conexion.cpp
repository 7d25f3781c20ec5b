/*
 * Implements the Conexion members that act on the backend; they go through MotorAbierto, which
 * raises error 3704 while the connection is closed.
 */
#include "components/conexion/Conexion.h"

#include "base/ErrorEjecucion.h"

namespace tolvane {

Motor& Conexion::MotorAbierto() const {
  if (!motor_) {
    throw ErrorEjecucion(nro_error::kObjetoCerrado,
                         "No se permite realizar esta operación si el objeto está cerrado");
  }
  return *motor_;
}

void Conexion::Close() {
  // Called only for its check, so closing a connection that is already closed raises 3704 instead
  // of doing nothing.
  MotorAbierto();
  motor_.reset();
}

void Conexion::DefaultDatabase(const std::string& base) {
  // The backend is changed first, so if it raises, the stored name keeps its old value.
  MotorAbierto().FijarBaseDefecto(base);
  baseDefecto_ = base;
}

void Conexion::CommandTimeout(int segundos) {
  // The timeout is kept even while closed, so Enlace::Conectar can carry it over to the next
  // backend.
  if (motor_) motor_->FijarTiempoEspera(segundos);
  tiempoEspera_ = segundos;
}

void Conexion::IsolationLevel(int nivel) {
  MotorAbierto().FijarAislamiento(nivel);
  aislamiento_ = nivel;
}

}  // namespace tolvane

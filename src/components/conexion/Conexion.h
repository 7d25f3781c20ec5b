#pragma once

#include <memory>
#include <string>

#include "components/conexion/Errores.h"
#include "components/conexion/Motor.h"

namespace tolvane {

// The open database connection of a clsConexion, with the members of ADO's
// Connection that the suite uses.
class Conexion {
 public:
  Conexion() = default;
  explicit Conexion(std::shared_ptr<Motor> motor) : motor_(std::move(motor)) {}

  bool Abierta() const noexcept { return motor_ != nullptr; }
  // Raises error 3704 when the connection is not open.
  void Close();

  Errores& Errors() noexcept { return errores_; }
  const Errores& Errors() const noexcept { return errores_; }

  const std::string& DefaultDatabase() const noexcept { return baseDefecto_; }
  void DefaultDatabase(const std::string& base);
  int CommandTimeout() const noexcept { return tiempoEspera_; }
  void CommandTimeout(int segundos);
  int IsolationLevel() const noexcept { return aislamiento_; }
  void IsolationLevel(int nivel);

  // The backend; raises error 3704 when the connection is not open.
  Motor& MotorAbierto() const;
  std::shared_ptr<Motor> MotorCompartido() const { return motor_; }

 private:
  std::shared_ptr<Motor> motor_;
  Errores errores_;
  std::string baseDefecto_;
  int tiempoEspera_ = 30;
  int aislamiento_ = 4096;  // read committed
};

}  // namespace tolvane

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/conexion/Enlace.h"
#include "os/Plataforma.h"
#include "sesion/Avance.h"
#include "sesion/ConfiguracionSistema.h"
#include "sesion/ValoresDeInicio.h"

namespace tolvane {

// What one run needs, handed to the core's routines in place of
// process-wide objects: the main and statistics connections, the platform
// (clock, environment, dialogs, files, processes), what the start-up
// publishes, the settings and the secrets to keep out of every message.
//
// A program makes one for its run; the suite's process-wide names (Cnn,
// CnnAux, Globales, ... in suite/) are one default session. The platform is
// the caller's and must outlive the session; the connections and their
// statement trace are the session's own.
class Sesion {
 public:
  // With connections of its own, opening their backends with `motores` (a
  // program's: MotoresReales) and sharing one trace.
  Sesion(Plataforma& sistema, FabricaMotor motores);
  // With the given connections (the suite's layer gives its clsConexion),
  // which write to `traza`.
  Sesion(Plataforma& sistema, std::shared_ptr<TrazaSql> traza, std::unique_ptr<Enlace> principal,
         std::unique_ptr<Enlace> estadisticas);
  Sesion(const Sesion&) = delete;
  Sesion& operator=(const Sesion&) = delete;

  Enlace& Principal() noexcept { return *principal_; }
  const Enlace& Principal() const noexcept { return *principal_; }
  Enlace& Estadisticas() noexcept { return *estadisticas_; }
  const Enlace& Estadisticas() const noexcept { return *estadisticas_; }
  Plataforma& Sistema() noexcept { return *sistema_; }
  const Plataforma& Sistema() const noexcept { return *sistema_; }
  // The statement trace both connections write to.
  TrazaSql& Traza() noexcept { return *traza_; }

  // Every secret the session knows: the passwords of both connections, the
  // connection string the start-up keeps and the passwords it holds, and
  // those given to AgregarSecreto.
  std::vector<std::string> Secretos() const;
  // `texto` with every one of Secretos() and every "password=" value masked.
  std::string Ocultar(std::string_view texto) const;
  // Adds a secret that lives outside the connections (a login password
  // taken from a setting) to Secretos() and the trace's; an empty one adds
  // nothing.
  void AgregarSecreto(std::string secreto);

  ValoresDeInicio inicio;
  AjustesDeConsultas consultas;
  AjustesDeAplicacion aplicacion;
  ConfiguracionSistema configuracion;
  // The name of the configuration table.
  std::string tablaConfiguracion;
  // Who watches a long transfer's progress; none by default.
  std::shared_ptr<Avance> avance;
  // A transfer of this session is running (TurnoDeTransferencia).
  bool transferenciaEnCurso = false;

 private:
  Plataforma* sistema_;
  std::shared_ptr<TrazaSql> traza_;
  std::vector<std::string> secretos_;
  std::unique_ptr<Enlace> principal_;
  std::unique_ptr<Enlace> estadisticas_;
};

}  // namespace tolvane

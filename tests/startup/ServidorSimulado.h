#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/conexion/Motor.h"
#include "sesion/Sesion.h"

namespace tolvane::prueba {

// No SQL Server or Oracle server can run here, so the provisioning tests
// talk to this stand-in. Connections that name a server (or a connection
// string) open it; the others open the real embedded database as usual.
// It records every batch and answers the login statement (sp_addlogin) with
// the native error the test chooses, the way SQL Server reports it through
// ADO's Errors collection. Queries return no rows.
class ServidorSimulado {
 public:
  struct Estado {
    std::string motor = "SQL Server";
    std::vector<std::string> lotes;
    std::vector<DatosConexion> conexiones;
    std::vector<std::string> basesPorDefecto;
    std::int32_t nativoDelLogin = 0;  // 0: the login is created
    // A run-time error that the next `fallos` batches raise.
    std::int32_t errorAlEjecutar = 0;
    int fallos = 0;
  };

  // On the connections of `sesion`.
  explicit ServidorSimulado(Sesion& sesion);
  ~ServidorSimulado();
  ServidorSimulado(const ServidorSimulado&) = delete;
  ServidorSimulado& operator=(const ServidorSimulado&) = delete;

  Estado& estado() { return *estado_; }

 private:
  Sesion& sesion_;
  std::shared_ptr<Estado> estado_ = std::make_shared<Estado>();
};

}  // namespace tolvane::prueba

/*
 * Builds, on first use, the one default session and its two connections, which share one SQL trace
 * and the platform Os(). Ownership of the connections moves into the session, so raw pointers kept
 * beside it let Cnn and CnnAux still reach them. Installing backends sets the factory on both
 * connections. A later clsConexion takes the main connection's factory and trace.
 */
#include "suite/SesionPorDefecto.h"

#include <memory>

#include "suite/clsConexion.h"

namespace tolvane {
namespace {

struct PorDefecto {
  clsConexion* cnn;
  clsConexion* cnnAux;
  Sesion sesion;

  // cnn and cnnAux must copy the pointers before the unique_ptrs are moved into sesion. Members
  // initialize in declaration order, so sesion must stay the last member.
  PorDefecto(std::shared_ptr<TrazaSql> traza, std::unique_ptr<clsConexion> principal,
             std::unique_ptr<clsConexion> estadisticas)
      : cnn(principal.get()),
        cnnAux(estadisticas.get()),
        sesion(Os(), std::move(traza), std::move(principal), std::move(estadisticas)) {}
};

PorDefecto& Instancia() {
  static PorDefecto instancia = [] {
    auto traza = std::make_shared<TrazaSql>(Os());
    return PorDefecto(traza, std::make_unique<clsConexion>(Os(), FabricaMotor(), traza),
                      std::make_unique<clsConexion>(Os(), FabricaMotor(), traza));
  }();
  return instancia;
}

}  // namespace

Sesion& SesionPorDefecto() {
  return Instancia().sesion;
}

void InstalarMotores(FabricaMotor motores) {
  Cnn().FijarFabrica(motores);
  CnnAux().FijarFabrica(std::move(motores));
}

clsConexion::clsConexion() : Enlace(Os(), Cnn().Fabrica(), Cnn().Traza()) {}

clsConexion& Cnn() {
  return *Instancia().cnn;
}

clsConexion& CnnAux() {
  return *Instancia().cnnAux;
}

}  // namespace tolvane

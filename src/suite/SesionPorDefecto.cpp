#include "suite/SesionPorDefecto.h"

#include <memory>

#include "suite/clsConexion.h"

namespace tolvane {
namespace {

struct PorDefecto {
  clsConexion* cnn;
  clsConexion* cnnAux;
  Sesion sesion;

  PorDefecto(std::unique_ptr<clsConexion> principal, std::unique_ptr<clsConexion> estadisticas)
      : cnn(principal.get()),
        cnnAux(estadisticas.get()),
        sesion(Os(), std::move(principal), std::move(estadisticas)) {}
};

PorDefecto& Instancia() {
  static PorDefecto instancia(std::make_unique<clsConexion>(), std::make_unique<clsConexion>());
  return instancia;
}

}  // namespace

Sesion& SesionPorDefecto() {
  return Instancia().sesion;
}

clsConexion& Cnn() {
  return *Instancia().cnn;
}

clsConexion& CnnAux() {
  return *Instancia().cnnAux;
}

}  // namespace tolvane

#include <gtest/gtest.h>

#include <set>

#include "app/Salida.h"

namespace tolvane {
namespace {

TEST(Salida, CadaFalloTieneSuPropioCodigo) {
  using enum EstadoTransferencia;
  static const struct {
    EstadoTransferencia estado;
    CodigoSalida codigo;
  } casos[] = {
      {kCompletada, CodigoSalida::kExito},
      {kSinPendientes, CodigoSalida::kExito},
      {kErrorBaseDatos, CodigoSalida::kErrorBaseDatos},
      {kErrorArchivo, CodigoSalida::kErrorArchivo},
      {kSinArchivo, CodigoSalida::kSinArchivo},
      {kScriptNoIniciado, CodigoSalida::kScriptNoIniciado},
      {kScriptFallido, CodigoSalida::kScriptFallido},
      {kEnCurso, CodigoSalida::kCarpetaOcupada},
  };
  std::set<int> codigosDeFallo;
  for (const auto& caso : casos) {
    const Salida salida = SalidaDeTransferencia({caso.estado, "detalle", false});
    EXPECT_EQ(salida.codigo, caso.codigo) << static_cast<int>(caso.estado);
    EXPECT_EQ(salida.mensaje, "detalle") << static_cast<int>(caso.estado);
    if (caso.codigo != CodigoSalida::kExito) {
      EXPECT_TRUE(codigosDeFallo.insert(static_cast<int>(caso.codigo)).second)
          << "código repetido " << static_cast<int>(caso.codigo);
    }
  }
}

TEST(Salida, UnMensajeYaMostradoNoSeRepite) {
  const Salida salida =
      SalidaDeTransferencia({EstadoTransferencia::kErrorBaseDatos, "clave duplicada", true});
  EXPECT_EQ(salida.codigo, CodigoSalida::kErrorBaseDatos);
  EXPECT_TRUE(salida.mensaje.empty());
}

}  // namespace
}  // namespace tolvane

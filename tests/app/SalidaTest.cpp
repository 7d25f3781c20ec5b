/*
 * Checks how a transfer's outcome becomes the program's exit code and last message, and that
 * Terminar writes that last message to standard error with credentials masked.
 * SalidaDeTransferencia takes a state, a detail text and a flag saying whether the detail was
 * already shown.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/Salida.h"
#include "base/ErrorEjecucion.h"
#include "components/motores/MotoresReales.h"
#include "os/Plataforma.h"
#include "sesion/Sesion.h"

namespace tolvane {
namespace {

TEST(Salida, CadaFalloTieneSuPropioCodigo) {
  using enum EstadoTransferencia;
  // One row per state: finished and nothing-pending both count as success, and a transfer still
  // running maps to the busy-folder code.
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
    // Only failure codes must be distinct; the two success states share kExito.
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

// The last message of a run, whatever failed, shows no credential.
TEST(Salida, ElUltimoMensajeNoMuestraClaves) {
  Sesion sesion(Os(), MotoresReales());
  sesion.Principal().Password = "s3creta";
  testing::internal::CaptureStderr();
  // The body throws instead of returning; Terminar turns that into the internal-error code and
  // masks both the PWD value in the text and the session's own password.
  const int codigo = Terminar(sesion, []() -> Salida {
    throw ErrorEjecucion(nro_error::kFalloGeneral, "sin conexión 'PWD=otra;UID=u' (s3creta)");
  });
  const std::string errores = testing::internal::GetCapturedStderr();
  EXPECT_EQ(codigo, static_cast<int>(CodigoSalida::kErrorInterno));
  EXPECT_EQ(errores, "tolvane: sin conexión 'PWD=****;UID=u' (****)\n");
}

}  // namespace
}  // namespace tolvane

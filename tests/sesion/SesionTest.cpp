#include <gtest/gtest.h>

#include <string>

#include "sesion/Sesion.h"
#include "support/PlataformaDePrueba.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

class SesionPrueba : public prueba::PruebaConPlataforma {};

// Every message, log and journal line of a run is masked with what its
// session knows; another session's secrets are not this one's.
TEST_F(SesionPrueba, OcultaLasClavesDeSusConexionesYLasQueSeLeDan) {
  Sesion propia(plataforma);
  propia.Principal().Password = "clave-principal";
  propia.Estadisticas().Password = "clave-estadisticas";
  propia.inicio.CadenaDSN = "DSN=VENTAS; UID=ana; PWD=clave-principal";
  propia.AgregarSecreto("clave-del-login");
  propia.AgregarSecreto("");
  static const struct {
    const char* texto;
    const char* oculto;
  } casos[] = {
      {"falló clave-principal", "falló ****"},
      {"y clave-estadisticas", "y ****"},
      {"el login clave-del-login", "el login ****"},
      {"cadena DSN=VENTAS; UID=ana; PWD=clave-principal", "cadena ****"},
      {"Password=otra;Server=x", "Password=****;Server=x"},
      {"sin nada que ocultar", "sin nada que ocultar"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(propia.Ocultar(caso.texto), caso.oculto) << caso.texto;
  }
  EXPECT_EQ(sesion.Ocultar("falló clave-principal"), "falló clave-principal")
      << "the test's session knows none of them";
}

// Two sessions of one process are two runs: one's transfer does not refuse
// the other's, and what one start-up publishes stays in its session.
TEST_F(SesionPrueba, DosSesionesNoCompartenNada) {
  Sesion una(plataforma);
  Sesion otra(plataforma);
  const TurnoDeTransferencia turno(una);
  ASSERT_TRUE(turno);
  EXPECT_FALSE(TurnoDeTransferencia(una)) << "a second transfer of the same session waits";
  EXPECT_TRUE(TurnoDeTransferencia(otra));
  una.inicio.UsuarioLogeado = "ana";
  una.configuracion.Top_Default = "50";
  una.tablaConfiguracion = "ta_configuracion";
  EXPECT_EQ(otra.inicio.UsuarioLogeado, "");
  EXPECT_EQ(otra.configuracion.Top_Default, "");
  EXPECT_EQ(otra.tablaConfiguracion, "");
  EXPECT_NE(&una.Principal(), &otra.Principal());
}

}  // namespace
}  // namespace tolvane

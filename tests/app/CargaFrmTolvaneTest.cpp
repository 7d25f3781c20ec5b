/*
 * Checks what CargarFrmTolvane does for each command line on a freshly made station. Without a
 * screen or a transfer, it connects to nothing. With a screen it connects and leaves the window to
 * be shown, and a requested transfer runs without a screen. A command line that cannot connect
 * ends the process with kSinConexion, and HayPantalla is checked against the display variables.
 */
#include <gtest/gtest.h>

#include "app/CargaFrmTolvane.h"
#include "components/conexion/Enlace.h"
#include "components/sqlite/MotorSqlite.h"
#include "startup/CodigoSalida.h"
#include "support/PlataformaDePrueba.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

// The load handler on the station ESTACION, made as an operator makes one.
class CargaFrmTolvanePrueba : public prueba::PruebaConPlataforma {
 protected:
  // Each test starts from a newly created station database named ESTACION.
  void SetUp() override { CrearEstacion(Os(), "ESTACION"); }
};

TEST_F(CargaFrmTolvanePrueba, SinPantallaYSinTransferenciaNoSeConectaANada) {
  // There is no @ParametroAdicional and no screen, so nothing calls for a connection.
  plataforma.lineaComandos = "@Server=;@DbName=ESTACION;@Usuario=vendedor1;";
  PlataformaCambiada();
  EXPECT_EQ(CargarFrmTolvane(sesion, false).carga, Carga::kSinPantalla);
  EXPECT_FALSE(sesion.Principal().Conectado());
}

TEST_F(CargaFrmTolvanePrueba, ConPantallaArrancaYDejaLaVentanaParaMostrar) {
  // An empty @ParametroAdicional with a screen connects with the database and user taken from the
  // command line.
  plataforma.lineaComandos = "@Server=;@DbName=ESTACION;@Usuario=vendedor1;@ParametroAdicional=;";
  PlataformaCambiada();
  EXPECT_EQ(CargarFrmTolvane(sesion, true).carga, Carga::kMostrarVentana);
  EXPECT_TRUE(sesion.Principal().Conectado());
  EXPECT_EQ(sesion.Principal().BaseDeDatos, "ESTACION");
  EXPECT_EQ(sesion.Principal().Usuario, "vendedor1");
}

TEST_F(CargaFrmTolvanePrueba, LaTransferenciaPedidaCorreSinPantallaTrasElArranque) {
  // Each case is a transfer request and the outcome it gives on this station; the verb is matched
  // in either letter case.
  static const struct {
    const char* lineaComandos;
    EstadoTransferencia estado;
  } casos[] = {
      {"@Server=;@DbName=ESTACION;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;",
       EstadoTransferencia::kSinPendientes},
      {"@Server=;@DbName=ESTACION;@ParametroAdicional=Recibir;@Caja=1;",
       EstadoTransferencia::kScriptNoIniciado},
  };
  for (const auto& caso : casos) {
    plataforma.lineaComandos = caso.lineaComandos;
    PlataformaCambiada();
    const CargaRealizada carga = CargarFrmTolvane(sesion, false);
    EXPECT_EQ(carga.carga, Carga::kTransferenciaRealizada) << caso.lineaComandos;
    EXPECT_EQ(carga.transferencia.estado, caso.estado) << caso.lineaComandos;
    EXPECT_TRUE(sesion.Principal().Conectado()) << caso.lineaComandos;
  }
}

TEST_F(CargaFrmTolvanePrueba, SinConexionElProcesoTermina) {
  // One case has an empty database name and the other a path that does not exist; both must end
  // the process.
  static const char* casos[] = {
      "@Server=;@DbName=;@ParametroAdicional=ENVIAR;",
      "@Server=;@DbName=C:\\NO\\EXISTE\\estacion.db;@ParametroAdicional=ENVIAR;",
  };
  for (const char* caso : casos) {
    plataforma.lineaComandos = caso;
    PlataformaCambiada();
    try {
      CargarFrmTolvane(sesion, false);
      // Reaching this line means the call returned instead of raising FinDelProceso.
      ADD_FAILURE() << caso << ": siguió sin conexión";
    } catch (const FinDelProceso& fin) {
      EXPECT_EQ(fin.Codigo(), CodigoSalida::kSinConexion) << caso;
      EXPECT_NE(std::string(fin.what()).find("No se pudo conectar"), std::string::npos) << caso;
    }
    EXPECT_FALSE(sesion.Principal().Conectado()) << caso;
  }
}

TEST_F(CargaFrmTolvanePrueba, HayPantallaConX11WaylandOUnaPlataformaQt) {
  static const struct {
    const char* variable;
    const char* valor;
    bool pantalla;
  } casos[] = {
      {nullptr, nullptr, false},
      {"DISPLAY", ":0", true},
      {"DISPLAY", "", false},
      {"WAYLAND_DISPLAY", "wayland-0", true},
      {"QT_QPA_PLATFORM", "offscreen", true},
  };
  for (const auto& caso : casos) {
    // The variables are cleared first so that each case sees only its own one; DISPLAY set to an
    // empty text counts as no screen.
    ambiente->variables.clear();
    if (caso.variable != nullptr) ambiente->variables[caso.variable] = caso.valor;
    EXPECT_EQ(HayPantalla(*sesion.Sistema().ambiente), caso.pantalla)
        << (caso.variable ? caso.variable : "ninguna");
  }
}

}  // namespace
}  // namespace tolvane

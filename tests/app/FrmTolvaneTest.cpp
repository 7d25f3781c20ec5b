/*
 * Exercises the main window FrmTolvane against the test platform. It checks the drawn layout and
 * tab order, that Descargar imports the received file and logs each click in the journal, and that
 * a click while a script is still running is refused. The fixture installs Qt events. Abrir then
 * creates the station, sets a command line, runs the load step and shows the window, in that
 * order. Paths are written the way the suite names them and mapped to local files with RutaLocal.
 */
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "AplicacionDePrueba.h"
#include "app/CargaFrmTolvane.h"
#include "app/FrmTolvane.h"
#include "app/programa/LecturaBitacora.h"
#include "components/sqlite/MotorSqlite.h"
#include "os/Rutas.h"
#include "os/qt/EventosQt.h"
#include "support/PlataformaDePrueba.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

// Where the download script leaves the received orders, in the suite's own path form. kUnPedido is
// one order line with CRLF endings.
constexpr const char* kRecibido = "C:\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\PEDIDOS.TXT";
constexpr const char* kUnPedido =
    "\r\n\"INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,FECHA,CUENTA)  VALUES "
    "('NP','0001-00000001','20240305','1001')\"\r\n";

class FrmTolvanePrueba : public prueba::PruebaConPlataforma {
 protected:
  FrmTolvanePrueba() {
    prueba::AplicacionQt();
    plataforma.eventos = std::make_shared<EventosQt>();
    // PlataformaCambiada follows each change to `plataforma`, here and again in Abrir.
    PlataformaCambiada();
  }

  // The window as the program opens it: load handler first, then shown.
  void Abrir(FrmTolvane& ventana) {
    // The station must exist before the load, because opening a station never creates one.
    CrearEstacion(Os(), "ESTACION");
    plataforma.lineaComandos = "@Server=;@DbName=ESTACION;@Usuario=vendedor1;";
    PlataformaCambiada();
    // The test stops unless the load chooses to show the window. The window is shown only after
    // the load, as the program does.
    ASSERT_EQ(CargarFrmTolvane(sesion, true).carga, Carga::kMostrarVentana);
    ventana.show();
    ventana.activateWindow();
    // Waiting until the window is active lets the focus checks see Enviar as the focused button.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
  }

  void Guion(const char* ruta, const std::string& contenido) {
    const auto local = RutaLocal(sesion.Sistema(), ruta);
    prueba::EscribirBytes(local, contenido);
    // The script is made owner read, write and execute so it can be started.
    std::filesystem::permissions(local, std::filesystem::perms::owner_all);
  }
};

TEST_F(FrmTolvanePrueba, LaVentanaEsComoSeDibujo) {
  FrmTolvane ventana(sesion);
  Abrir(ventana);

  EXPECT_EQ(ventana.windowTitle(), QString("Enviar y Recibir Pedidos"));
  // 283×89 is the client area only. The frame is added by the window system and is not counted.
  EXPECT_EQ(ventana.size(), QSize(283, 89)) << "client area, without the frame";
  EXPECT_EQ(ventana.CmdEnviar()->geometry(), QRect(24, 24, 105, 41));
  EXPECT_EQ(ventana.CmdRecibir()->geometry(), QRect(152, 24, 105, 41));
  EXPECT_EQ(ventana.CmdEnviar()->text(), QString("Enviar"));
  EXPECT_EQ(ventana.CmdRecibir()->text(), QString("Descargar"));
  // findChildren counts every descendant widget, so a count of 2 means the two buttons and nothing
  // else.
  EXPECT_EQ(ventana.findChildren<QWidget*>().size(), 2) << "two buttons and nothing else";
  EXPECT_EQ(ventana.findChild<QMenuBar*>(), nullptr);

  // Tab moves focus Enviar to Descargar and back again, a cycle of two.
  EXPECT_EQ(QApplication::focusWidget(), ventana.CmdEnviar()) << "first in the tab order";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ventana.CmdRecibir());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ventana.CmdEnviar());
}

TEST_F(FrmTolvanePrueba, DescargarImportaYLaVentanaQuedaAbierta) {
  FrmTolvane ventana(sesion);
  Abrir(ventana);
  // The script fetches nothing and exits 0. The order file is placed beforehand, so the click
  // imports that file and removes it.
  Guion("C:\\RECIBIR\\PEDIDOS\\Descargar.cmd", "#!/bin/sh\nexit 0\n");
  prueba::EscribirBytes(RutaLocal(sesion.Sistema(), kRecibido), kUnPedido);

  QTest::mouseClick(ventana.CmdRecibir(), Qt::LeftButton);
  EXPECT_EQ(ventana.UltimoClic().estado, EstadoTransferencia::kCompletada)
      << ventana.UltimoClic().detalle;
  EXPECT_FALSE(std::filesystem::exists(RutaLocal(sesion.Sistema(), kRecibido)));
  EXPECT_TRUE(dialogos->mostrados.empty());
  EXPECT_TRUE(ventana.isVisible());

  // Nothing more to fetch: the operator is told.
  QTest::mouseClick(ventana.CmdRecibir(), Qt::LeftButton);
  EXPECT_EQ(ventana.UltimoClic().estado, EstadoTransferencia::kSinArchivo);
  ASSERT_EQ(dialogos->mostrados.size(), 1u);
  EXPECT_EQ(dialogos->mostrados[0].texto, ventana.UltimoClic().detalle);
  EXPECT_TRUE(ventana.isVisible());

  // Each click is a run of the journal.
  const std::vector<RegistroDeEjecucion> bitacora = LeerBitacora(sesion.Sistema());
  ASSERT_EQ(bitacora.size(), 2u);
  EXPECT_EQ(bitacora[0].operacion, "recibir");
  EXPECT_EQ(bitacora[0].base, "ESTACION");
  EXPECT_EQ(bitacora[0].pedidos, 1);
  EXPECT_EQ(bitacora[0].codigo, 0);
  EXPECT_EQ(bitacora[1].codigo, 7);
  EXPECT_EQ(bitacora[1].mensaje, ventana.UltimoClic().detalle);
}

TEST_F(FrmTolvanePrueba, UnClicMientrasSeEsperaElScriptNoEmpiezaOtraTransferencia) {
  FrmTolvane ventana(sesion);
  Abrir(ventana);
  const auto recepcion = RutaLocal(sesion.Sistema(), "C:\\RECIBIR\\PEDIDOS");
  prueba::EscribirBytes(RutaLocal(sesion.Sistema(), "C:\\CENTRAL\\PEDIDOS.TXT"), kUnPedido);
  // The script waits for a file named seguir in its working folder, the reception folder. Only
  // then does it copy the central orders into PEDIDOS_AUTO, so the first click stays waiting until
  // the test releases it.
  Guion("C:\\RECIBIR\\PEDIDOS\\Descargar.cmd",
        "#!/bin/sh\nwhile [ ! -f seguir ]; do sleep 0.05; done\n"
        "mkdir -p PEDIDOS_AUTO && cp ../../CENTRAL/PEDIDOS.TXT PEDIDOS_AUTO/\n");
  EstadoTransferencia segundoClic = EstadoTransferencia::kCompletada;
  // The timer fires while the Descargar click waits on the script. The Enviar click therefore
  // lands mid-transfer. Writing seguir afterwards lets the script end; without it, the loop never
  // stops.
  QTimer::singleShot(0, &ventana, [&] {
    QTest::mouseClick(ventana.CmdEnviar(), Qt::LeftButton);
    segundoClic = ventana.UltimoClic().estado;
    prueba::EscribirBytes(recepcion / "seguir", "");
  });

  QTest::mouseClick(ventana.CmdRecibir(), Qt::LeftButton);

  // The refused click reports kEnCurso. No C:\PEDIDOS_AUTO folder means no send was started.
  EXPECT_EQ(segundoClic, EstadoTransferencia::kEnCurso);
  EXPECT_FALSE(std::filesystem::exists(RutaLocal(sesion.Sistema(), "C:\\PEDIDOS_AUTO")))
      << "an export ran";
  EXPECT_EQ(ventana.UltimoClic().estado, EstadoTransferencia::kCompletada)
      << ventana.UltimoClic().detalle;
  EXPECT_TRUE(dialogos->mostrados.empty()) << "a refused click only beeps";
  // The journal holds only the Descargar run, because a refused click is not logged.
  ASSERT_EQ(LeerBitacora(sesion.Sistema()).size(), 1u) << "a refused click is no run of its own";
  EXPECT_EQ(LeerBitacora(sesion.Sistema()).front().operacion, "recibir");
}

}  // namespace
}  // namespace tolvane

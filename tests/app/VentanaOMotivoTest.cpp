// The window started by a person on a station that cannot be opened: the
// reason in a real Qt message box (offscreen here) as well as on standard
// error, the run's exit code kept; an unattended run shows no box and waits
// for nobody. And the real program on a virtual display (Xvfb), as a
// cashier starts it.

#include <gtest/gtest.h>
#include <signal.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AplicacionDePrueba.h"
#include "app/CargaFrmTolvane.h"
#include "app/VentanaOMotivo.h"
#include "os/qt/DialogosAlPedir.h"
#include "startup/CodigoSalida.h"
#include "support/PlataformaDePrueba.h"
#include "support/Proceso.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

class VentanaOMotivoPrueba : public prueba::PruebaConPlataforma {
 protected:
  // The window's run on `lineaComandos` with the program's dialogs, a
  // display someone sees (DISPLAY; Qt draws offscreen). Returns the text of
  // each box shown, answered with OK.
  std::vector<std::string> Abrir(const std::string& lineaComandos, Salida& salida) {
    prueba::AplicacionQt();
    ambiente->variables["DISPLAY"] = ":99";
    plataforma.lineaComandos = lineaComandos;
    plataforma.nombreProducto = "tolvane 0.1.0";
    const bool desatendido = lineaComandos.find("@ParametroAdicional=ENVIAR") != std::string::npos;
    plataforma.dialogos = std::make_shared<DialogosAlPedir>(plataforma, desatendido);
    PlataformaCambiada();
    std::vector<std::string> cajas;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        cajas.push_back(caja->text().toStdString() + " [" + caja->windowTitle().toStdString() +
                        "]");
        caja->button(QMessageBox::Ok)->click();
      }
    });
    vigia.start(10);
    testing::internal::CaptureStderr();
    salida = VentanaOMotivo(sesion, [&]() -> Salida {
      const CargaRealizada carga = CargarFrmTolvane(sesion, true);
      return {carga.carga == Carga::kMostrarVentana ? CodigoSalida::kExito
                                                    : CodigoSalida::kErrorInterno,
              {}};
    });
    errores_ = testing::internal::GetCapturedStderr();
    return cajas;
  }

  std::string errores_;
};

TEST_F(VentanaOMotivoPrueba, UnaBaseMalEscritaSeDiceEnUnaCajaYEnElErrorEstandar) {
  Salida salida;
  const std::vector<std::string> cajas =
      Abrir("@Server=;@DbName=VENTSA;@Usuario=vendedor1;@Password=clave-9;", salida);
  EXPECT_EQ(salida.codigo, CodigoSalida::kSinConexion);
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_NE(cajas[0].find("No se pudo conectar con la base de datos \"VENTSA\""), std::string::npos)
      << cajas[0];
  EXPECT_NE(cajas[0].find("[tolvane 0.1.0]"), std::string::npos) << cajas[0];
  EXPECT_NE(errores_.find("tolvane: No se pudo conectar con la base de datos \"VENTSA\""),
            std::string::npos)
      << errores_;
  EXPECT_EQ(errores_.find("clave-9"), std::string::npos) << errores_;
  EXPECT_EQ(cajas[0].find("clave-9"), std::string::npos) << cajas[0];
  // Said once: the program's last word has nothing more to say.
  EXPECT_EQ(salida.mensaje, "");
}

TEST_F(VentanaOMotivoPrueba, UnaTransferenciaDesatendidaNoMuestraCaja) {
  ambiente->variables["TOLVANE_ESPERA_AVISO"] = "0";
  Salida salida;
  const std::vector<std::string> cajas =
      Abrir("@Server=;@DbName=VENTSA;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;", salida);
  EXPECT_EQ(salida.codigo, CodigoSalida::kSinConexion);
  EXPECT_TRUE(cajas.empty()) << cajas.front();
  EXPECT_NE(salida.mensaje.find("No se pudo conectar"), std::string::npos) << salida.mensaje;
}

// The real program, as a cashier starts it on a display (Xvfb): on a
// mistyped station a box stands on the screen while the reason is already
// on standard error; without a person watching (a transfer word) it ends at
// once with its code, as before.
TEST(VentanaOMotivoEnPantalla, UnaBaseMalEscritaDejaUnaCajaEnLaPantalla) {
  prueba::CarpetaTemporal carpeta;
  int pantalla = 90;
  while (pantalla < 100 && (fs::exists("/tmp/.X11-unix/X" + std::to_string(pantalla)) ||
                            fs::exists("/tmp/.X" + std::to_string(pantalla) + "-lock"))) {
    ++pantalla;
  }
  const std::string display = ":" + std::to_string(pantalla);
  prueba::Proceso xvfb("/usr/bin/Xvfb", {display, "-screen", "0", "640x480x24", "-nolisten", "tcp"},
                       {}, carpeta.Ruta() / "xvfb.out", carpeta.Ruta() / "xvfb.err");
  for (int i = 0; i < 100 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(pantalla)); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const std::map<std::string, std::string> entorno = {
      {"PATH", "/usr/bin:/bin"},
      {"HOME", carpeta.Ruta().string()},
      {"TOLVANE_RAIZ", (carpeta.Ruta() / "raiz").string()},
      {"TOLVANE_DATOS", (carpeta.Ruta() / "datos").string()},
      {"DISPLAY", display},
      {"QT_QPA_PLATFORM", "xcb"}};
  const fs::path errores = carpeta.Ruta() / "errores.txt";
  prueba::Proceso ventana(TOLVANE_PROGRAMA, {"@Server=;@DbName=VENTSA;@Usuario=vendedor1;"},
                          entorno, carpeta.Ruta() / "salida.txt", errores);
  // The box's window, titled with the product's name, on the display.
  std::string ventanas;
  bool caja = false;
  for (int i = 0; i < 400 && !caja && !ventana.Termino(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string comando = "xwininfo -display " + display + " -root -tree 2>/dev/null";
    ventanas.clear();
    if (FILE* tubo = ::popen(comando.c_str(), "r")) {
      char bloque[512];
      while (std::fgets(bloque, sizeof bloque, tubo) != nullptr) ventanas += bloque;
      ::pclose(tubo);
    }
    caja = ventanas.find("\"tolvane ") != std::string::npos;
  }
  EXPECT_TRUE(caja) << "no box on the display; the program "
                    << (ventana.Termino() ? "ended with " + std::to_string(ventana.Esperar())
                                          : std::string("still runs"))
                    << "\n"
                    << ventanas;
  EXPECT_NE(prueba::LeerBytes(errores).find("No se pudo conectar con la base de datos \"VENTSA\""),
            std::string::npos)
      << prueba::LeerBytes(errores);
  ventana.Matar();

  std::map<std::string, std::string> desatendido = entorno;
  desatendido["TOLVANE_ESPERA_AVISO"] = "0";
  prueba::Proceso transferencia(
      TOLVANE_PROGRAMA, {"@Server=;@DbName=VENTSA;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;"},
      desatendido, carpeta.Ruta() / "salida.txt", errores);
  EXPECT_EQ(transferencia.Esperar(), 4);
}

}  // namespace
}  // namespace tolvane

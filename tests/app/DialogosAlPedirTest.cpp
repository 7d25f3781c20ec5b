#include <gtest/gtest.h>

#include <QCoreApplication>

#include "AplicacionDePrueba.h"
#include "os/qt/DialogosAlPedir.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

class DialogosAlPedirTest : public prueba::PruebaConPlataforma {};

// Only an offscreen platform and no display: nobody could answer a box, so
// the run must go on at once and must not make a QApplication for it.
TEST_F(DialogosAlPedirTest, SinPantallaVisibleRespondeEnSeguidaSinVentanas) {
  ambiente->variables["QT_QPA_PLATFORM"] = "offscreen";
  const bool habiaAplicacion = QCoreApplication::instance() != nullptr;
  DialogosAlPedir alPedir(sesion.Sistema());
  testing::internal::CaptureStderr();
  EXPECT_EQ(alPedir.Mostrar("Disco lleno", msgbox::kAbortarReintentarIgnorar, "Aviso"),
            msgbox::kAbortar);
  EXPECT_EQ(alPedir.Mostrar("Pedidos marcados", msgbox::kSoloAceptar, "tolvane"), msgbox::kAceptar);
  const std::string salida = testing::internal::GetCapturedStderr();
  EXPECT_NE(salida.find("tolvane: Aviso: Disco lleno"), std::string::npos) << salida;
  EXPECT_NE(salida.find("tolvane: Pedidos marcados"), std::string::npos) << salida;
  EXPECT_EQ(QCoreApplication::instance() != nullptr, habiaAplicacion);
}

// A run started with a transfer word is unattended even with a display: the
// text also goes to standard error, and the box, when one is shown at all,
// closes by itself with the answer nobody could give.
TEST_F(DialogosAlPedirTest, DesatendidoConPantallaElAvisoVaAlErrorYSeCierraSolo) {
  ambiente->variables["DISPLAY"] = ":99";
  prueba::AplicacionQt();
  for (const char* espera : {"0", "1"}) {
    ambiente->variables["TOLVANE_ESPERA_AVISO"] = espera;
    testing::internal::CaptureStderr();
    EXPECT_EQ(DialogosAlPedir(sesion.Sistema(), true)
                  .Mostrar("Base bloqueada", msgbox::kAbortarReintentarIgnorar, "Aviso"),
              msgbox::kAbortar)
        << espera;
    const std::string salida = testing::internal::GetCapturedStderr();
    EXPECT_NE(salida.find("tolvane: Aviso: Base bloqueada"), std::string::npos)
        << espera << ": " << salida;
  }
}

}  // namespace
}  // namespace tolvane

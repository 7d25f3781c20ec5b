#include <gtest/gtest.h>

#include <QCoreApplication>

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
  DialogosAlPedir alPedir;
  testing::internal::CaptureStderr();
  EXPECT_EQ(alPedir.Mostrar("Disco lleno", msgbox::kAbortarReintentarIgnorar, "Aviso"),
            msgbox::kAbortar);
  EXPECT_EQ(alPedir.Mostrar("Pedidos marcados", msgbox::kSoloAceptar, "tolvane"), msgbox::kAceptar);
  const std::string salida = testing::internal::GetCapturedStderr();
  EXPECT_NE(salida.find("tolvane: Aviso: Disco lleno"), std::string::npos) << salida;
  EXPECT_NE(salida.find("tolvane: Pedidos marcados"), std::string::npos) << salida;
  EXPECT_EQ(QCoreApplication::instance() != nullptr, habiaAplicacion);
}

}  // namespace
}  // namespace tolvane

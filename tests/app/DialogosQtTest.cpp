/*
 * Checks that DialogosQt::Mostrar turns the text, the style value and the title into a modal
 * QMessageBox and returns the msgbox code of the answer. Each box is driven from inside its own
 * modal loop by a zero-delay timer that inspects and clicks it. A second test gives the box a
 * closing time and checks the answer it returns when nobody clicks.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <vector>

#include "AplicacionDePrueba.h"
#include "os/qt/DialogosQt.h"

namespace tolvane {
namespace {

using Boton = QMessageBox::StandardButton;

TEST(DialogosQt, CadaEstiloMuestraSusBotonesYDevuelveElCodigoDelPulsado) {
  prueba::AplicacionQt();
  // Each style value is paired with the buttons, icon and default button the box must show, the
  // button to click, and the code Mostrar must return for it.
  static const struct {
    const char* nombre;
    int estilo;
    std::vector<Boton> botones;
    Boton pulsar;
    int respuesta;
    QMessageBox::Icon icono;
    Boton porDefecto;
  } casos[] = {
      {"aceptar",
       msgbox::kSoloAceptar,
       {QMessageBox::Ok},
       QMessageBox::Ok,
       msgbox::kAceptar,
       QMessageBox::NoIcon,
       QMessageBox::Ok},
      {"abortar, reintentar, ignorar",
       msgbox::kAbortarReintentarIgnorar | msgbox::kIconoCritico,
       {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
       QMessageBox::Retry,
       msgbox::kReintentar,
       QMessageBox::Critical,
       QMessageBox::Abort},
      {"ignorar",
       msgbox::kAbortarReintentarIgnorar,
       {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
       QMessageBox::Ignore,
       msgbox::kIgnorar,
       QMessageBox::NoIcon,
       QMessageBox::Abort},
      {"sí, no con el segundo por defecto",
       4 | 256 | msgbox::kIconoExclamacion,
       {QMessageBox::Yes, QMessageBox::No},
       QMessageBox::No,
       msgbox::kNo,
       QMessageBox::Warning,
       QMessageBox::No},
      {"aceptar, cancelar",
       1 | 64,
       {QMessageBox::Ok, QMessageBox::Cancel},
       QMessageBox::Cancel,
       msgbox::kCancelar,
       QMessageBox::Information,
       QMessageBox::Ok},
  };
  for (const auto& caso : casos) {
    std::vector<Boton> vistos;
    QString titulo;
    QString texto;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    Boton porDefecto = QMessageBox::NoButton;
    // The zero-delay timer is queued before Mostrar blocks. It fires once the box's modal loop
    // starts processing events, so the box is then the active modal widget. Everything it records
    // is read only after Mostrar has returned.
    QTimer::singleShot(0, [&] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(caja, nullptr) << caso.nombre;
      for (QAbstractButton* boton : caja->buttons()) vistos.push_back(caja->standardButton(boton));
      titulo = caja->windowTitle();
      texto = caja->text();
      icono = caja->icon();
      // The default button is read before the click. Clicking closes the box and ends the modal
      // loop with that button's answer.
      porDefecto = caja->standardButton(caja->defaultButton());
      caja->button(caso.pulsar)->click();
    });
    EXPECT_EQ(DialogosQt().Mostrar("Error 5: algo", caso.estilo, "tolvane"), caso.respuesta)
        << caso.nombre;
    // The order of the buttons depends on the platform's layout, so only the sets are compared.
    std::sort(vistos.begin(), vistos.end());
    std::vector<Boton> esperados = caso.botones;
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(vistos, esperados) << caso.nombre;
    EXPECT_EQ(titulo, QString("tolvane")) << caso.nombre;
    EXPECT_EQ(texto, QString("Error 5: algo")) << caso.nombre;
    EXPECT_EQ(icono, caso.icono) << caso.nombre;
    EXPECT_EQ(porDefecto, caso.porDefecto) << caso.nombre;
  }
}

// A box given a closing time and answered by nobody closes by itself with
// the answer of a box nobody can answer, each style its own.
TEST(DialogosQt, UnAvisoQueNadieContestaSeCierraSoloConLaRespuestaSinOperador) {
  prueba::AplicacionQt();
  static const struct {
    int estilo;
    int respuesta;
  } casos[] = {
      {msgbox::kAbortarReintentarIgnorar | msgbox::kIconoCritico, msgbox::kAbortar},
      {msgbox::kSoloAceptar, msgbox::kAceptar},
      {4, msgbox::kNo},
      {1, msgbox::kCancelar},
  };
  for (const auto& caso : casos) {
    // With a 20 ms closing time and no timer to click, each style returns its own no-operator
    // answer. For example, the abort, retry, ignore style returns kAbortar.
    EXPECT_EQ(
        DialogosQt(std::chrono::milliseconds(20)).Mostrar("Sin nadie", caso.estilo, "tolvane"),
        caso.respuesta)
        << caso.estilo;
    // The box must be gone once Mostrar returns, or the next case would find a leftover modal
    // widget.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << caso.estilo;
  }
}

}  // namespace
}  // namespace tolvane

/*
 * Checks the UCTecladoNum keypad widget under a decimal comma. The fixture builds a fresh, active
 * keypad per case and records its ImporteModificado and ImporteAceptado signals in order. Ejecutar
 * drives it with a small script of clicks, keystrokes and Importe calls, and EsperarEncendida
 * reads real pixels to check which key shows the pressed colour. Further tests cover Windows key
 * codes, the host calls, focus and cursor, the overflow warning, the layout converted from twips
 * and the tab order.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <memory>

#include "base/Regional.h"
#include "input/AplicacionQt.h"
#include "input/UCTecladoNum.h"
#include "os/Plataforma.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

// Pressed colours are compared by name, so this is "#00ff00".
const QColor kVerde(0, 255, 0);

// Every key of the pad by object name: the digits, the decimal point, Supr, OK.
QStringList NombresDeTeclas() {
  QStringList nombres;
  // Indices run from 0 to 10; index 10 is the decimal point, as Ejecutar and the layout test show.
  for (int i = 0; i <= 10; ++i) nombres << QStringLiteral("CmbBoton(%1)").arg(i);
  nombres << QStringLiteral("CmdBorrar") << QStringLiteral("CmdAceptar");
  return nombres;
}

QString Boton(int indice) {
  return QStringLiteral("CmbBoton(%1)").arg(indice);
}

// 15 twips per pixel, rounded to nearest: 855 gives 57, and 40 gives 2.67, which rounds to 3.
int PixelesEsperados(int twips) {
  return static_cast<int>(std::lround(twips / 15.0));
}

// A keypad in its own window, under regional settings with a decimal comma,
// with every ImporteModificado and ImporteAceptado recorded in order.
class TecladoNum : public prueba::PruebaConPlataforma {
 protected:
  TecladoNum() {
    // Member initializers run before this body, so regionalAnterior_ already holds the session's
    // settings, and only the separator is changed in the copy; the destructor puts them back.
    ConfiguracionRegional coma = regionalAnterior_;
    coma.separadorDecimal = ',';
    sesion.Sistema().regional = coma;
    Nuevo();
  }
  ~TecladoNum() override { sesion.Sistema().regional = regionalAnterior_; }

  void Nuevo() {
    // Replacing the pointer destroys the previous keypad together with its connections, so only
    // the new keypad's signals are recorded.
    teclado = std::make_unique<UCTecladoNum>(sesion);
    eventos.clear();
    QObject::connect(teclado.get(), &UCTecladoNum::ImporteModificado,
                     [this](const QString& valor) { eventos << "Modificado:" + valor; });
    QObject::connect(teclado.get(), &UCTecladoNum::ImporteAceptado,
                     [this] { eventos << QStringLiteral("Aceptado"); });
    teclado->show();
    teclado->activateWindow();
    // Keyboard cases send keys to the focused widget, so the window must be active; a failed
    // ASSERT only leaves Nuevo.
    ASSERT_TRUE(QTest::qWaitForWindowActive(teclado.get()));
  }

  template <typename T = QPushButton>
  T* Control(const QString& nombre) {
    T* control = teclado->findChild<T*>(nombre);
    EXPECT_NE(control, nullptr) << nombre.toStdString();
    return control;
  }
  QLineEdit* Txt() { return Control<QLineEdit>(QStringLiteral("TxtImporte")); }
  std::string Texto() { return Txt()->text().toStdString(); }
  std::string Eventos() const { return eventos.join(u'|').toStdString(); }

  // The colour a key really shows, read from its pixels away from the caption.
  static std::string ColorMostrado(QWidget* tecla) {
    // grab renders the widget as it looks now, after the press or release event has been handled.
    return tecla->grab().toImage().pixelColor(6, 6).name().toStdString();
  }
  std::string ColorNormal() const {
    return teclado->palette().color(QPalette::Button).name().toStdString();
  }

  // Only `encendida` (no key when empty) shows the pressed colour.
  void EsperarEncendida(const QString& encendida, const std::string& caso) {
    // All 13 keys are checked every time, so a second lit key fails as well as a wrong one.
    for (const QString& nombre : NombresDeTeclas()) {
      const std::string esperado =
          nombre == encendida ? kVerde.name().toStdString() : ColorNormal();
      EXPECT_EQ(ColorMostrado(Control(nombre)), esperado) << caso << ": " << nombre.toStdString();
    }
  }

  // Runs operator actions separated by blanks: "0".."9" and "." click that
  // key with the mouse, "Supr" and "OK" click those keys, "=text" sets
  // Importe, "k:chars" types the characters on the physical keyboard.
  void Ejecutar(const QString& guion) {
    for (const QString& paso : guion.split(u' ', Qt::SkipEmptyParts)) {
      if (paso.startsWith(u'=')) {
        // Underscores stand for blanks, since the script is split on spaces: "=12__" sets "12  ".
        teclado->Importe(paso.mid(1).replace(u'_', u' '));
      } else if (paso.startsWith(QStringLiteral("k:"))) {
        // keyClicks goes through the line edit itself, as typing on the physical keyboard would.
        QTest::keyClicks(Txt(), paso.mid(2));
      } else if (paso == QStringLiteral("Supr")) {
        QTest::mouseClick(Control(QStringLiteral("CmdBorrar")), Qt::LeftButton);
      } else if (paso == QStringLiteral("OK")) {
        QTest::mouseClick(Control(QStringLiteral("CmdAceptar")), Qt::LeftButton);
      } else {
        QTest::mouseClick(Control(Boton(paso == QStringLiteral(".") ? 10 : paso.toInt())),
                          Qt::LeftButton);
      }
    }
  }

  ConfiguracionRegional regionalAnterior_ = sesion.Sistema().regional;
  QApplication& aplicacion_ = prueba::AplicacionQt();
  std::unique_ptr<UCTecladoNum> teclado;
  QStringList eventos;
};

TEST_F(TecladoNum, LasSecuenciasDelOperadorDanElTextoYLosEventosEnOrden) {
  // For example, in "1 2 . 5 OK" the point is shown as typed ("12.") until OK rewrites the amount
  // with the regional comma as "12,5"; OK then leaves it so that the next digit or point first
  // clears it, which is the empty Modificado event.
  static const struct {
    const char* nombre;
    const char* guion;
    const char* texto;
    const char* eventos;
  } casos[] = {
      {"entrada 12.5 y OK con coma decimal", "1 2 . 5 OK", "12,5",
       "Modificado:1|Modificado:12|Modificado:12.|Modificado:12.5|Modificado:12,5|Aceptado"},
      {"una cifra despues de OK empieza otro importe", "1 2 . 5 OK 3", "3",
       "Modificado:1|Modificado:12|Modificado:12.|Modificado:12.5|Modificado:12,5|Aceptado|"
       "Modificado:|Modificado:3"},
      {"el punto despues de OK tambien empieza otro importe", "7 OK .", ".",
       "Modificado:7|Aceptado|Modificado:|Modificado:."},
      {"Supr despues de OK corrige el importe aceptado", "1 2 . 5 OK Supr", "12,",
       "Modificado:1|Modificado:12|Modificado:12.|Modificado:12.5|Modificado:12,5|Aceptado|"
       "Modificado:12,"},
      {"Supr sobre vacio no cambia nada", "Supr", "", ""},
      {"Supr sobre 125 deja 12", "=125 Supr", "12", "Modificado:125|Modificado:12"},
      {"Supr pasa por alto los blancos del final", "=12__ Supr", "1",
       "Modificado:12  |Modificado:1"},
      {"Supr sobre blancos no cambia nada", "=__ Supr", "  ", "Modificado:  "},
      {"punto sobre vacio", ".", ".", "Modificado:."},
      {"un segundo punto no cambia el texto", ". .", ".", "Modificado:."},
      {"punto con coma escrita en el teclado", "1 k:, .", "1,", "Modificado:1|Modificado:1,"},
      {"punto con coma puesta por Importe", "1 =3,5 .", "3,5", "Modificado:1|Modificado:3,5"},
      {"el teclado fisico no vacia el texto", "1 OK k:2", "12",
       "Modificado:1|Aceptado|Modificado:12"},
      {"las cifras se agregan sin limite", "9 8 7 6 5 4 3 2 1 0 9 8 7 6 5 4 3 2 1 0",
       "98765432109876543210", nullptr},
      {"OK sobre vacio da 0", "OK", "0", "Modificado:0|Aceptado"},
      {"OK sobre texto no numerico da 0", "=abc OK", "0", "Modificado:abc|Modificado:0|Aceptado"},
      {"OK deja el importe sin ceros de mas", "=001,500 OK", "1,5",
       "Modificado:001,500|Modificado:1,5|Aceptado"},
      {"OK con miles y decimales", "=1.234,5 OK", "1234,5",
       "Modificado:1.234,5|Modificado:1234,5|Aceptado"},
  };
  // A new keypad per case keeps one case's state after OK from carrying over to the next.
  for (const auto& caso : casos) {
    Nuevo();
    Ejecutar(QString::fromUtf8(caso.guion));
    EXPECT_EQ(Texto(), caso.texto) << caso.nombre;
    // A null event string skips the check; the 20-digit case uses it.
    if (caso.eventos) {
      EXPECT_EQ(Eventos(), caso.eventos) << caso.nombre;
    }
    // No case may raise a dialog; the overflow dialog is tested on its own.
    EXPECT_TRUE(dialogos->mostrados.empty()) << caso.nombre;
  }
}

TEST_F(TecladoNum, LasTeclasMuestranElColorPresionadoSoloMientrasEstanAbajo) {
  enum class Accion { kRaton, kRatonDerecho, kTecla };
  static const struct {
    const char* nombre;
    const char* objetivo;  // the widget that gets the press
    Accion accion;
    Qt::Key tecla;
    Qt::KeyboardModifiers modificadores;
    const char* encendida;  // the key lit while down; "" for none
  } casos[] = {
      {"raton en 7", "CmbBoton(7)", Accion::kRaton, Qt::Key_unknown, {}, "CmbBoton(7)"},
      {"raton en 0", "CmbBoton(0)", Accion::kRaton, Qt::Key_unknown, {}, "CmbBoton(0)"},
      {"boton derecho en 4",
       "CmbBoton(4)",
       Accion::kRatonDerecho,
       Qt::Key_unknown,
       {},
       "CmbBoton(4)"},
      {"raton en el punto", "CmbBoton(10)", Accion::kRaton, Qt::Key_unknown, {}, "CmbBoton(10)"},
      {"raton en Supr", "CmdBorrar", Accion::kRaton, Qt::Key_unknown, {}, "CmdBorrar"},
      {"el raton no enciende OK", "CmdAceptar", Accion::kRaton, Qt::Key_unknown, {}, ""},
      {"espacio en OK", "CmdAceptar", Accion::kTecla, Qt::Key_Space, {}, "CmdAceptar"},
      {"espacio en Supr", "CmdBorrar", Accion::kTecla, Qt::Key_Space, {}, "CmdBorrar"},
      {"7 del teclado numerico", "TxtImporte", Accion::kTecla, Qt::Key_7, Qt::KeypadModifier,
       "CmbBoton(7)"},
      {"0 del teclado numerico", "TxtImporte", Accion::kTecla, Qt::Key_0, Qt::KeypadModifier,
       "CmbBoton(0)"},
      {"3 del teclado principal", "TxtImporte", Accion::kTecla, Qt::Key_3, {}, "CmbBoton(3)"},
      {"9 del teclado principal", "TxtImporte", Accion::kTecla, Qt::Key_9, {}, "CmbBoton(9)"},
      {"retroceso", "TxtImporte", Accion::kTecla, Qt::Key_Backspace, {}, "CmdBorrar"},
      {"el punto del teclado no enciende nada",
       "TxtImporte",
       Accion::kTecla,
       Qt::Key_Period,
       {},
       ""},
      {"una letra no enciende nada", "TxtImporte", Accion::kTecla, Qt::Key_A, {}, ""},
  };
  for (const auto& caso : casos) {
    Nuevo();
    QWidget* objetivo = teclado->findChild<QWidget*>(QString::fromUtf8(caso.objetivo));
    ASSERT_NE(objetivo, nullptr) << caso.nombre;
    EsperarEncendida(QString(), std::string(caso.nombre) + " (antes)");
    // The right button must light a key too, as the case on key 4 expects.
    const Qt::MouseButton boton =
        caso.accion == Accion::kRatonDerecho ? Qt::RightButton : Qt::LeftButton;
    if (caso.accion == Accion::kTecla) {
      // Focus decides where the key goes: Space is sent to a button, and digits, Backspace, the
      // period and letters to TxtImporte.
      objetivo->setFocus();
      QTest::keyPress(objetivo, caso.tecla, caso.modificadores);
    } else {
      QTest::mousePress(objetivo, boton);
    }
    // Mouse presses on OK and the keyboard's period light nothing, so the pressed state is not
    // tied to every press.
    EsperarEncendida(QString::fromUtf8(caso.encendida), std::string(caso.nombre) + " (abajo)");
    if (caso.accion == Accion::kTecla) {
      QTest::keyRelease(objetivo, caso.tecla, caso.modificadores);
    } else {
      QTest::mouseRelease(objetivo, boton);
    }
    EsperarEncendida(QString(), std::string(caso.nombre) + " (arriba)");
  }
}

// Windows codes 8 (Backspace), 48 to 57 (digits) and 96 to 105 (numeric pad digits) light a key;
// their neighbours, 110 and 190 (decimal and period) and 13 (Enter) light none.
TEST_F(TecladoNum, ColorTeclaPresionadaSigueLosCodigosDeTeclaDeWindows) {
  static const struct {
    int codigo;
    const char* encendida;
  } casos[] = {
      {8, "CmdBorrar"},
      {48, "CmbBoton(0)"},
      {57, "CmbBoton(9)"},
      {96, "CmbBoton(0)"},
      {100, "CmbBoton(4)"},
      {105, "CmbBoton(9)"},
      {7, ""},
      {9, ""},
      {47, ""},
      {58, ""},
      {95, ""},
      {106, ""},
      {110, ""},
      {190, ""},
      {13, ""},
  };
  for (const auto& caso : casos) {
    const std::string nombre = "codigo " + std::to_string(caso.codigo);
    teclado->ColorTeclaPresionada(caso.codigo, true);
    EsperarEncendida(QString::fromUtf8(caso.encendida), nombre + " presionada");
    teclado->ColorTeclaPresionada(caso.codigo, false);
    EsperarEncendida(QString(), nombre + " soltada");
  }
  // Setting the pressed colour emits no signal.
  EXPECT_EQ(Eventos(), "");
}

TEST_F(TecladoNum, TeclaPulsadaYTeclaOKAvisanAlAnfitrion) {
  teclado->Importe(QStringLiteral("4,75"));
  // After clearing, the only events are those of TeclaOK: the normalised amount and then Aceptado.
  // TeclaPulsada returns empty and emits nothing.
  eventos.clear();
  EXPECT_EQ(teclado->TeclaPulsada().toStdString(), "");
  EXPECT_FALSE(teclado->TeclaOK());
  EXPECT_EQ(Eventos(), "Modificado:4,75|Aceptado");
  EXPECT_EQ(Texto(), "4,75");
}

TEST_F(TecladoNum, LasTeclasDelRatonDejanElFocoEnElImporteConElCursorAlFinal) {
  Ejecutar(QStringLiteral("1 2"));
  EXPECT_EQ(QApplication::focusWidget(), Txt());
  // The cursor sits after "12"; after Supr it sits after "1".
  EXPECT_EQ(Txt()->cursorPosition(), 2);
  // Focus is moved to OK first, to show that Supr brings it back to the importe box.
  Control(QStringLiteral("CmdAceptar"))->setFocus();
  Ejecutar(QStringLiteral("Supr"));
  EXPECT_EQ(QApplication::focusWidget(), Txt());
  EXPECT_EQ(Txt()->cursorPosition(), 1);
  // Typing goes where the cursor is.
  Txt()->setCursorPosition(0);
  QTest::keyClicks(Txt(), QStringLiteral("5"));
  EXPECT_EQ(Texto(), "51");
}

TEST_F(TecladoNum, UnImporteQueNoCabeEnMonedaNoSeAceptaYSeAvisa) {
  // Twenty nines do not fit in Moneda: OK keeps the text, emits nothing and shows a single
  // exclamation box.
  teclado->Importe(QStringLiteral("99999999999999999999"));
  eventos.clear();
  Ejecutar(QStringLiteral("OK"));
  EXPECT_EQ(Texto(), "99999999999999999999");
  EXPECT_EQ(Eventos(), "");
  ASSERT_EQ(dialogos->mostrados.size(), 1u);
  EXPECT_EQ(dialogos->mostrados[0].texto, "Desbordamiento");
  EXPECT_EQ(dialogos->mostrados[0].estilo, msgbox::kSoloAceptar | msgbox::kIconoExclamacion);
  // The operator corrects the amount and confirms it.
  Ejecutar(QStringLiteral("Supr Supr Supr Supr Supr Supr Supr OK"));
  EXPECT_EQ(Texto(), "9999999999999");
  EXPECT_TRUE(eventos.endsWith(QStringLiteral("Aceptado")));
}

// Every key is 855 by 735 twips, or 57 by 49 pixels, except OK, which is 2295 twips (153 pixels)
// high and spans three rows.
TEST_F(TecladoNum, LaDisposicionSigueLaRejillaDeLaFichaEnTwips) {
  static const struct {
    const char* nombre;
    const char* texto;
    int izquierda, arriba, ancho, alto;  // twips
  } casos[] = {
      {"CmbBoton(7)", "7", 40, 120, 855, 735},    {"CmbBoton(8)", "8", 960, 120, 855, 735},
      {"CmbBoton(9)", "9", 1875, 120, 855, 735},  {"CmdBorrar", "Supr", 2800, 120, 855, 735},
      {"CmbBoton(4)", "4", 40, 960, 855, 735},    {"CmbBoton(5)", "5", 960, 960, 855, 735},
      {"CmbBoton(6)", "6", 1875, 960, 855, 735},  {"CmdAceptar", "OK", 2800, 960, 855, 2295},
      {"CmbBoton(1)", "1", 40, 1800, 855, 735},   {"CmbBoton(2)", "2", 960, 1800, 855, 735},
      {"CmbBoton(3)", "3", 1875, 1800, 855, 735}, {"CmbBoton(10)", ".", 40, 2640, 855, 735},
      {"CmbBoton(0)", "0", 960, 2640, 855, 735},
  };
  for (const auto& caso : casos) {
    QPushButton* tecla = Control(QString::fromUtf8(caso.nombre));
    ASSERT_NE(tecla, nullptr) << caso.nombre;
    EXPECT_EQ(tecla->text().toStdString(), caso.texto) << caso.nombre;
    EXPECT_EQ(tecla->geometry(),
              QRect(PixelesEsperados(caso.izquierda), PixelesEsperados(caso.arriba),
                    PixelesEsperados(caso.ancho), PixelesEsperados(caso.alto)))
        << caso.nombre;
    EXPECT_EQ(tecla->font().family().toStdString(), "Calibri") << caso.nombre;
    EXPECT_DOUBLE_EQ(tecla->font().pointSizeF(), 8.25) << caso.nombre;
    EXPECT_FALSE(tecla->font().bold()) << caso.nombre;
  }
  // 2160, 2880, 255 and 285 twips give 144, 192, 17 and 19 pixels.
  EXPECT_EQ(Txt()->geometry(), QRect(PixelesEsperados(2160), PixelesEsperados(2880),
                                     PixelesEsperados(255), PixelesEsperados(285)));
  EXPECT_TRUE(Txt()->font().bold());
  EXPECT_DOUBLE_EQ(Txt()->font().pointSizeF(), 8.25);
  EXPECT_EQ(Txt()->palette().color(QPalette::Base).name().toStdString(), ColorNormal());
  EXPECT_EQ(Txt()->palette().color(QPalette::Text).name().toStdString(), ColorNormal());
  // 3720 by 3420 twips give a size of 248 by 228 pixels, and the keypad is laid out at exactly
  // that size.
  EXPECT_EQ(teclado->sizeHint(), QSize(PixelesEsperados(3720), PixelesEsperados(3420)));
  EXPECT_EQ(teclado->size(), teclado->sizeHint());
}

TEST_F(TecladoNum, ElTabuladorRecorreLasTeclasEnElOrdenDeLaFicha) {
  Control(QStringLiteral("CmdBorrar"))->setFocus();
  QStringList recorrido{QApplication::focusWidget()->objectName()};
  // Fourteen tabs cross the 13 keys and the importe box once each, so the walk ends back on
  // CmdBorrar.
  for (int i = 0; i < 14; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    recorrido << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(recorrido.join(u' ').toStdString(),
            "CmdBorrar CmbBoton(3) CmbBoton(4) CmbBoton(5) CmbBoton(6) CmbBoton(1) CmbBoton(2) "
            "CmbBoton(8) CmbBoton(7) CmbBoton(0) CmbBoton(9) CmbBoton(10) TxtImporte CmdAceptar "
            "CmdBorrar");
}

}  // namespace
}  // namespace tolvane

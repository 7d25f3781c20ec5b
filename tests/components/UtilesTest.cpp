/*
 * Checks the helpers reached through Utiles(). It covers reading numbers written with either
 * decimal separator into ten-thousandths, padding, trailing backslashes, stripping a leading
 * character, counting words, truncating by characters, replacing Null, and an encoding that
 * decodes back to its input. It also checks that MostrarError shows one dialog and returns the
 * scripted answer, and that Abreviado never splits a multibyte character.
 */
#include <gtest/gtest.h>

#include "base/Texto.h"
#include "suite/clsUtiles.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

// Results are in ten-thousandths, and the last separator present is the decimal one. So "1.234,5"
// and "1,234.5" both give 1234.5, which is 12345000. A repeated separator, as in "1.234.567", is
// grouping. Digits before junk still count. "2.34567" rounds to 23457, and "0.00005", exactly half
// a unit, rounds to 0.
TEST(Utiles, ValorNumericoLeeAmbosSeparadores) {
  static const struct {
    const char* texto;
    std::int64_t diezmilesimos;
  } casos[] = {
      {"12.5", 125000},
      {"12,5", 125000},
      {"1.234,5", 12345000},
      {"1,234.5", 12345000},
      {"1.234.567", 12345670000},
      {" -7", -70000},
      {"+3", 30000},
      {"", 0},
      {"abc", 0},
      {"90abc", 900000},
      {".", 0},
      {"12.", 120000},
      {"0.00005", 0},
      {"16776960", 167769600000},
      {"2.34567", 23457},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(Utiles().ValorNumerico(caso.texto).diezmilesimos, caso.diezmilesimos) << caso.texto;
  }
  // Twenty nines in ten-thousandths are past the int64 range, so reading must throw.
  EXPECT_THROW(Utiles().ValorNumerico("99999999999999999999"), ErrorEjecucion);
}

TEST(Utiles, TextosDeAyuda) {
  const clsUtiles& u = Utiles();
  // The text is trimmed and right-aligned. Longer text stays whole, and "ñ" counts as one
  // character, so it gets two spaces.
  EXPECT_EQ(u.Rellenar("1", 4), "   1");
  EXPECT_EQ(u.Rellenar(" 12 ", 4), "  12");
  EXPECT_EQ(u.Rellenar("", 4), "    ");
  EXPECT_EQ(u.Rellenar("ABCDEF", 4), "ABCDEF");
  EXPECT_EQ(u.Rellenar("ñ", 3), "  ñ");
  EXPECT_EQ(u.AgregarBarra("C:\\PEDIDOS_AUTO"), "C:\\PEDIDOS_AUTO\\");
  // Repeated trailing backslashes collapse to one, and a trailing forward slash is replaced.
  EXPECT_EQ(u.AgregarBarra("C:\\RECIBIR\\PEDIDOS\\\\"), "C:\\RECIBIR\\PEDIDOS\\");
  EXPECT_EQ(u.AgregarBarra("/opt/tolvane/"), "/opt/tolvane\\");
  // Only a leading occurrence is removed; "a=b" keeps its '='.
  EXPECT_EQ(u.QuitarCaracter("= SRV01", '='), " SRV01");
  EXPECT_EQ(u.QuitarCaracter("a=b", '='), "a=b");
  EXPECT_EQ(u.QuitarCaracter("sin", '|'), "sin");
  EXPECT_EQ(u.ContarPalabras("  LEN "), 1);
  // CR/LF separates words like spaces do, giving Select, TOP, 1, *, from, x.
  EXPECT_EQ(u.ContarPalabras("Select TOP 1 *\r\nfrom x"), 6);
  EXPECT_EQ(u.ContarPalabras(""), 0);
  EXPECT_EQ(u.Truncar("añoñ", 2), "añ");
  EXPECT_EQ(u.Truncar("abc", 250), "abc");
  EXPECT_EQ(u.NoNulo(Valor::Nulo()), Valor());
  EXPECT_EQ(u.NoNulo(Valor(3)), Valor(3));
}

TEST(Utiles, CodificarYDecodificarSeDeshacen) {
  for (const char* texto : {"", "Dsbsxet", "pampero", "contraseña con ; y = y |"}) {
    const std::string guardado = Utiles().Codificar(texto);
    // The stored form uses only '~', digits and uppercase hex, so ';', '=' and '|' never appear in
    // it.
    EXPECT_EQ(guardado.find_first_not_of("~0123456789ABCDEF"), std::string::npos) << texto;
    EXPECT_EQ(Utiles().Decodificar(guardado), texto) << texto;
  }
  // A value written by hand in the INI file is taken as it stands.
  EXPECT_EQ(Utiles().Decodificar("plano"), "plano");
  // 'G' is not a hex digit, so this is not an encoded value and comes back unchanged.
  EXPECT_EQ(Utiles().Decodificar("~1G"), "~1G");
}

// The suite's Utiles().MostrarError, on the suite's default session.
class MostrarError : public prueba::PruebaConPlataforma {
 protected:
  MostrarError() : PruebaConPlataforma(SesionDeLaSuite{}) {}
};

TEST_F(MostrarError, PreguntaConAbortarReintentarIgnorar) {
  // The answer the recorded dialog gives, which MostrarError must pass back.
  dialogos->respuestas = {4};
  EXPECT_EQ(Utiles().MostrarError(ErrorEjecucion(53, "No se encontró", "informes"), "Generar"), 4);
  ASSERT_EQ(dialogos->mostrados.size(), 1u);
  EXPECT_EQ(dialogos->mostrados[0].estilo, 18);
  EXPECT_EQ(dialogos->mostrados[0].titulo, "informes - Generar");
  EXPECT_NE(dialogos->mostrados[0].texto.find("53"), std::string::npos);
}

TEST(Texto, AbreviadoNoCortaUnCaracterPorLaMitad) {
  static const struct {
    const char* texto;
    std::size_t bytes;
    const char* esperado;
  } casos[] = {
      {"corto", 10, "corto"}, {"exacto", 6, "exacto"}, {"largo de más", 5, "largo…"},
      {"año", 2, "a…"},       {"ñandú", 1, "…"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(Abreviado(caso.texto, caso.bytes), caso.esperado) << caso.texto;
  }
}

}  // namespace
}  // namespace tolvane

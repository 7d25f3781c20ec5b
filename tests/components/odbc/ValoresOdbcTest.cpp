/*
 * Checks two value conversions. DecimalDesdeTexto gives Moneda when the number fits currency, a
 * double when it does not, and otherwise the text unchanged. AUtf16 and DesdeUtf16 round-trip
 * UTF-8 through UTF-16, with U+FFFD in place of invalid input.
 */
#include <gtest/gtest.h>

#include "components/odbc/Utf16.h"
#include "components/odbc/ValoresOdbc.h"

namespace tolvane {
namespace {

// Moneda holds the value times 10000: "-15.7500" gives -157500, and "1.123456" rounds to 11235.
// Twenty nines exceed the int64 range, so that value becomes the double 1e20.
TEST(ValoresOdbcTest, UnDecimalEsMonedaCuandoCabeYSiNoUnDobleOSuTexto) {
  static const struct {
    const char* texto;
    Valor esperado;
  } casos[] = {
      {"-15.7500", Moneda{-157500}},
      {"12.5", Moneda{125000}},
      {"0", Moneda{0}},
      {"+3", Moneda{30000}},
      {"922337203685477.5807", Moneda{INT64_MAX}},
      {"1.123456", Moneda{11235}},  // currency keeps four decimals
      {"1.50000000", Moneda{15000}},
      {"1e-05", Moneda{0}},
      {"2.5E+2", Moneda{2500000}},
      {"99999999999999999999", 1e20},  // beyond currency
      {"abc", "abc"},
      {"", ""},
      {"1.2.3", "1.2.3"},
      {"nan", "nan"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(DecimalDesdeTexto(caso.texto), caso.esperado) << caso.texto;
  }
}

TEST(ValoresOdbcTest, ElTextoCruzaEnUtf16SinPerderNada) {
  static const struct {
    const char* caso;
    std::string utf8;
    std::u16string utf16;
    std::string vuelta;
  } casos[] = {
      {"ASCII", "Pesos", u"Pesos", "Pesos"},
      {"accents, ñ and €", "Añejo ñandú €", u"Añejo ñandú €", "Añejo ñandú €"},
      {"beyond the first plane", "\xF0\x9F\x98\x80", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"a broken sequence", "a\xC3z", u"a\uFFFDz", "a\xEF\xBF\xBDz"},
      {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD",
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  // The round trip is compared with vuelta, not utf8, because invalid bytes come back as the UTF-8
  // form of U+FFFD.
  for (const auto& caso : casos) {
    EXPECT_EQ(AUtf16(caso.utf8), caso.utf16) << caso.caso;
    EXPECT_EQ(DesdeUtf16(AUtf16(caso.utf8)), caso.vuelta) << caso.caso;
  }
  EXPECT_EQ(DesdeUtf16(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD") << "a lone surrogate";
}

}  // namespace
}  // namespace tolvane

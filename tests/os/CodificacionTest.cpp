/*
 * Tests the conversion between UTF-8 and code page 1252 in both directions. Utf8ACp1252 writes one
 * '?' for each character that has no byte in the page and for each bad piece of a sequence.
 * Cp1252AUtf8 maps every byte, so all 256 bytes go through UTF-8 and back unchanged.
 */
#include <gtest/gtest.h>

#include "os/Codificacion.h"

namespace tolvane {
namespace {

// A four-byte character gives a single '?', while each broken piece in the invalid cases gives its
// own, as the expected strings count.
TEST(Codificacion, Utf8ACp1252) {
  static const struct {
    const char* nombre;
    std::string utf8;
    std::string esperado;
  } casos[] = {
      {"ascii", "INSERT 'x'", "INSERT 'x'"},
      {"latin1", "Peña áéíóú ÑÜ",
       "Pe\xF1"
       "a \xE1\xE9\xED\xF3\xFA \xD1\xDC"},
      {"euro y comillas", "€ “x” …", "\x80 \x93x\x94 \x85"},
      {"fuera de la página", "漢字 ok", "?? ok"},
      {"emoji de cuatro bytes", "a😀b", "a?b"},
      {"utf8 inválido", std::string("a\xC3") + "b\xFF", "a?b?"},
      {"forma larga inválida", std::string("\xC0\xAF"), "??"},
      {"sustituto inválido", std::string("\xED\xA0\x80"), "???"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(Utf8ACp1252(caso.utf8), caso.esperado) << caso.nombre;
  }
}

// Any byte lost or merged, including the undefined ones, breaks the equality of the round trip.
TEST(Codificacion, CadaByteDeCp1252VaYVuelve) {
  std::string todos;
  for (int b = 0; b < 256; ++b) todos += static_cast<char>(b);
  const std::string utf8 = Cp1252AUtf8(todos);
  EXPECT_EQ(Utf8ACp1252(utf8), todos);
  // The undefined bytes map to the control characters of the same number.
  EXPECT_NE(utf8.find("\xC2\x81"), std::string::npos);
  EXPECT_NE(utf8.find("\xC2\x9D"), std::string::npos);
  EXPECT_NE(utf8.find("\xE2\x82\xAC"), std::string::npos);  // 0x80 is the euro sign
}

TEST(Codificacion, LetrasEntreTramosAsciiQuedanEnSuLugar) {
  // Non-ASCII bytes between ASCII runs convert in place without shifting their neighbours.
  EXPECT_EQ(Cp1252AUtf8("a\xF1o \x80x"), "año €x");
  EXPECT_EQ(Cp1252AUtf8("\xD1"), "Ñ");
  EXPECT_EQ(Cp1252AUtf8("Av. 3500, piso 4\xBA"), "Av. 3500, piso 4º");
  // Empty input gives empty output.
  EXPECT_EQ(Cp1252AUtf8(""), "");
}

}  // namespace
}  // namespace tolvane

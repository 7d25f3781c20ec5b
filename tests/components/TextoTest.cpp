#include <gtest/gtest.h>

#include <string>

#include "components/Texto.h"

namespace tolvane {
namespace {

// The suite's upper case covers every letter of Windows-1252, not ASCII
// alone: "maría" is logged "MARÍA", and a key written "Envío" is "ENVÍO".
TEST(Texto, LasMayusculasCubrenTodasLasLetrasDeWindows1252) {
  static const struct {
    const char* texto;
    const char* mayusculas;
  } casos[] = {
      {"maría", "MARÍA"},
      {"Envío de pedidos", "ENVÍO DE PEDIDOS"},
      {"àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ", "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ"},
      {"œ š ž ÿ", "Œ Š Ž Ÿ"},
      {"ß µ ÷ € 1,5", "ß µ ÷ € 1,5"},  // no capital in the code page, or no letter
      {"YA ÑANDÚ", "YA ÑANDÚ"},
      {"a\xE1z", "A\xE1Z"},  // not UTF-8: the byte stays as it is
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(Mayusculas(caso.texto), caso.mayusculas) << caso.texto;
    EXPECT_TRUE(IgualesSinMayusculas(caso.texto, caso.mayusculas)) << caso.texto;
  }
}

TEST(Texto, LasComparacionesIgnoranElCasoDeTodasLasLetras) {
  static const struct {
    const char* a;
    const char* b;
    bool iguales;
  } casos[] = {
      {"[PC01|MARÍA]", "[pc01|maría]", true},
      {"Ñandú", "ÑANDÚ", true},
      {"Œuvre", "œUVRE", true},
      {"maría", "maria", false},
      {"año", "ano ", false},
      {"\xE1", "\xC1", false},  // single bytes that are not UTF-8 are compared as they are
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(IgualesSinMayusculas(caso.a, caso.b), caso.iguales) << caso.a << " / " << caso.b;
  }
  EXPECT_EQ(BuscarSinMayusculas("Tarea: ENVÍO DE PEDIDOS", "envío"), 7u);
  EXPECT_EQ(BuscarSinMayusculas("aá", "Á"), 1u);
  EXPECT_EQ(BuscarSinMayusculas("Ñ", "\x91"), std::string::npos) << "never inside a character";
}

}  // namespace
}  // namespace tolvane

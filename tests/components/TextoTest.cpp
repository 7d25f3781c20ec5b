#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/Texto.h"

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

// Where the search starts, and a first letter in either case.
TEST(Texto, BuscarSinMayusculasHallaLaPrimeraDesdeDondeSePide) {
  constexpr auto npos = std::string_view::npos;
  static const struct {
    std::string_view texto;
    std::string_view buscado;
    std::size_t desde;
    std::size_t esperado;
  } casos[] = {
      {"@Server=;@ParametroAdicional=ENVIAR;", "@parametroadicion", 0, 9},
      {"select top 5", "TOP ", 0, 7},
      {"Top top TOP", "top", 1, 4},
      {"Top top TOP", "top", 5, 8},
      {"Top top TOP", "top", 9, npos},
      {"xxoracle", "ORACLE", 0, 2},
      {"oracl", "oracle", 0, npos},
      {"ab", "", 1, 1},
      {"_pass_password", "_password", 0, 5},
      {"[x] 12.5", "12.5", 0, 4},
      {"ÑANDÚ y ñandú", "ñandú", 1, 10},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(BuscarSinMayusculas(caso.texto, caso.buscado, caso.desde), caso.esperado)
        << caso.texto << " / " << caso.buscado << " desde " << caso.desde;
  }
}

}  // namespace
}  // namespace tolvane

/*
 * Checks NumeroInicial, which reads the number at the start of a text, skipping blanks anywhere in
 * it. Also checks EnteroCorto, which rounds a double to a 16-bit integer or throws the overflow
 * error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/ErrorEjecucion.h"
#include "base/NumeroInicial.h"

namespace tolvane {
namespace {

TEST(NumeroInicial, LeeElNumeroDelComienzo) {
  static const struct {
    const char* texto;
    double numero;
  } casos[] = {
      {"3", 3},
      {"   3", 3},
      {"\t\n3", 3},
      {"1 2", 12},  // blanks count nowhere, not even inside the number
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {" ", 0},
      {"-7", -7},
      {"+7", 7},
      {"- 7", -7},
      {"2.5", 2.5},
      {"2.5.1", 2.5},
      {"2,5", 2},  // the decimal point is always "."
      {".5", 0.5},
      {".", 0},
      {"-", 0},
      {"1e3", 1000},
      {"1E+2x", 100},
      {"2.5e-1", 0.25},
      {"3e", 3},  // an exponent without digits is not part of the number
      {"3e+", 3},
      {"1e400", HUGE_VAL},
      {"-1e400", -HUGE_VAL},
      {"1e-400", 0},
  };
  // Text with no digits gives 0, and "3e" stops before the letter. Exponents out of range saturate
  // to plus or minus HUGE_VAL, or to 0.
  for (const auto& caso : casos) {
    EXPECT_EQ(NumeroInicial(caso.texto), caso.numero) << "texto \"" << caso.texto << '"';
  }
}

TEST(NumeroInicial, EnteroCortoRedondeaALaParYDesbordaFueraDeRango) {
  static const struct {
    double valor;
    int entero;
  } casos[] = {
      {2.5, 2},       {3.5, 4},         {-2.5, -2},       {4.4999, 4},
      {32767, 32767}, {-32768, -32768}, {32767.4, 32767},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(EnteroCorto(caso.valor), caso.entero) << "valor " << caso.valor;
  }
  // Rounding comes before the range check. 32767.5 rounds to the even 32768 and -32768.6 to
  // -32769, both outside -32768..32767. Infinity and NaN overflow too.
  for (double fuera : {32767.5, 40000.0, -32768.6, HUGE_VAL, std::nan("")}) {
    try {
      EnteroCorto(fuera);
      ADD_FAILURE() << "sin desbordamiento para " << fuera;
    } catch (const ErrorEjecucion& error) {
      EXPECT_EQ(error.Numero(), nro_error::kDesbordamiento) << "valor " << fuera;
    }
  }
}

}  // namespace
}  // namespace tolvane

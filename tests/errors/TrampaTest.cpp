/*
 * Checks Trampa, which runs each step it is called with and hands any ErrorEjecucion thrown by a
 * step to its Manejador. OmitirFallos skips the failing step. IgnorarNumero skips only one error
 * number and abandons the routine on any other number, or passes that error to an inner handler.
 * SegunRespuesta asks a callback whose answer retries the step, ignores it or leaves. Once the
 * routine is abandoned, later steps do not run; the last error is remembered, and other exception
 * types pass through.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/Trampa.h"

namespace tolvane {
namespace {

ErrorEjecucion Error(std::int32_t numero) {
  return ErrorEjecucion(numero, "fallo");
}

// Runs three steps, the second of which fails `fallos` times with `numero`.
std::vector<int> TresPasos(const Manejador& manejador, std::int32_t numero, int fallos,
                           bool* abandonada = nullptr) {
  std::vector<int> hechos;
  // One Trampa serves all three steps, so abandoning at step 2 keeps step 3 from running, which
  // gives {1}.
  Trampa paso(manejador);
  paso([&] { hechos.push_back(1); });
  paso([&] {
    // The post-decrement makes the step fail only `fallos` times, so a retry after one failure
    // pushes 2.
    if (fallos-- > 0) throw Error(numero);
    hechos.push_back(2);
  });
  paso([&] { hechos.push_back(3); });
  // Read after the third step, so it reports the state the whole routine ended in.
  if (abandonada != nullptr) *abandonada = paso.Abandonada();
  return hechos;
}

TEST(Trampa, OmitirFallosSaltaElPasoQueFallaYSigue) {
  bool abandonada = true;
  // Starting at true shows that Abandonada really reports false, rather than the flag being left
  // untouched.
  EXPECT_EQ(TresPasos(OmitirFallos(), 13, 1, &abandonada), (std::vector<int>{1, 3}));
  EXPECT_FALSE(abandonada);
}

TEST(Trampa, IgnorarNumeroSigueSoloConEseNumero) {
  bool abandonada = false;
  EXPECT_EQ(TresPasos(IgnorarNumero(5), 5, 1, &abandonada), (std::vector<int>{1, 3}));
  EXPECT_FALSE(abandonada);
  // Number 6 is not the ignored one and there is no inner handler, so the routine is abandoned
  // after step 1.
  EXPECT_EQ(TresPasos(IgnorarNumero(5), 6, 1, &abandonada), (std::vector<int>{1}));
  EXPECT_TRUE(abandonada);
}

TEST(Trampa, IgnorarNumeroPasaLosDemasAlOtroManejador) {
  int preguntas = 0;
  auto manejador = IgnorarNumero(3704, SegunRespuesta([&](const ErrorEjecucion&) {
                                   ++preguntas;
                                   return 4;  // Retry
                                 }));
  EXPECT_EQ(TresPasos(manejador, 3704, 1), (std::vector<int>{1, 3}));
  EXPECT_EQ(preguntas, 0);
  // 57 reaches the inner handler, which answers Retry, so step 2 runs again and succeeds.
  EXPECT_EQ(TresPasos(manejador, 57, 1), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(preguntas, 1);
}

TEST(Trampa, SegunRespuestaReintentaIgnoraOSale) {
  static const struct {
    int respuesta;
    std::vector<int> esperado;
  } casos[] = {
      {4, {1, 2, 3}},  // Retry: the step runs again and succeeds the second time
      {5, {1, 3}},     // Ignore: goes on with the next step
      {3, {1}},        // Abort: leaves the routine
      {2, {1}},        // Cancel: leaves too
  };
  for (const auto& caso : casos) {
    int preguntas = 0;
    auto manejador = SegunRespuesta([&](const ErrorEjecucion& error) {
      ++preguntas;
      EXPECT_EQ(error.Numero(), 57);
      return caso.respuesta;
    });
    EXPECT_EQ(TresPasos(manejador, 57, 1), caso.esperado) << "respuesta " << caso.respuesta;
    // Each answer is asked for exactly once: the retry succeeds and the other answers do not
    // re-run the step.
    EXPECT_EQ(preguntas, 1) << "respuesta " << caso.respuesta;
  }
}

TEST(Trampa, RecuerdaElUltimoErrorYNoAtrapaOtrasExcepciones) {
  Trampa paso(OmitirFallos());
  paso([] { throw ErrorEjecucion(61, "Disco lleno", "prueba"); });
  ASSERT_TRUE(paso.UltimoError().has_value());
  EXPECT_EQ(paso.UltimoError()->Numero(), 61);
  EXPECT_EQ(paso.UltimoError()->Origen(), "prueba");
  // A std::logic_error is not an ErrorEjecucion, so it leaves the call to paso.
  EXPECT_THROW(paso([] { throw std::logic_error("defecto"); }), std::logic_error);
}

}  // namespace
}  // namespace tolvane

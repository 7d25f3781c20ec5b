// How estado's text quotes a name from outside: no name can start a line
// of its own, move the cursor or hide its bytes.

#include <gtest/gtest.h>

#include "app/programa/Citar.h"

namespace tolvane {
namespace {

TEST(Citar, NingunNombreEmpiezaUnaLinea) {
  static const struct {
    const char* nombre;
    std::string texto;
    std::string citado;
  } casos[] = {
      {"plain", "C:\\RECIBIR\\PEDIDOS\\x.TXT", "«C:\\RECIBIR\\PEDIDOS\\x.TXT»"},
      {"letters", "Łódź Ñandú", "«Łódź Ñandú»"},
      {"line end", "x\nNada requiere atención.", "«x\\x0ANada requiere atención.»"},
      {"carriage return", "x\rNada", "«x\\x0DNada»"},
      {"escape", "\x1B[2K", "«\\x1B[2K»"},
      {"delete and C1", "a\x7F\xC2\x85z", "«a\\x7F\\xC2\\x85z»"},
      {"line separator", "a\xE2\x80\xA8z", "«a\\xE2\\x80\\xA8z»"},
      {"not UTF-8", "\xE9t\xED\xA0\x80", "«\\xE9t\\xED\\xA0\\x80»"},
      {"replacement character itself", "\xEF\xBF\xBD", "«\xEF\xBF\xBD»"},
      {"NUL", std::string("a\0b", 3), "«a\\x00b»"},
      {"empty", "", "«»"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(Citado(caso.texto), caso.citado) << caso.nombre;
  }
}

}  // namespace
}  // namespace tolvane

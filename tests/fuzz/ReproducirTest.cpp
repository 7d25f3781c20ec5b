// Every input kept from fuzzing (tests/fixtures/fuzz/<target>: the seeds
// and each input that once broke a promise or crashed) goes through its
// target's entry again. An entry ends the process when a promise breaks, so
// each input runs in a process of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ObjetivosFuzz.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

TEST(ReproducirFuzz, CadaEntradaGuardadaPasaPorSuObjetivoSinRomperNada) {
  static const struct {
    const char* objetivo;
    int (*entrada)(const std::uint8_t*, std::size_t);
  } objetivos[] = {
      {"LectorPedidos", fuzz::LectorPedidos},
      {"TraduccionSql", fuzz::TraduccionSql},
      {"ParametrosInicio", fuzz::ParametrosInicio},
  };
  for (const auto& objetivo : objetivos) {
    const auto carpeta = std::filesystem::path(TOLVANE_FIXTURES_DIR) / "fuzz" / objetivo.objetivo;
    int entradas = 0;
    for (const auto& archivo : std::filesystem::directory_iterator(carpeta)) {
      const std::string bytes = prueba::LeerBytes(archivo.path());
      EXPECT_EXIT(
          {
            objetivo.entrada(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            std::exit(0);
          },
          ::testing::ExitedWithCode(0), "")
          << archivo.path();
      ++entradas;
    }
    EXPECT_GT(entradas, 0) << carpeta;
  }
}

}  // namespace
}  // namespace tolvane

// tolvane runs its command line without Qt's libraries and hands the window,
// and a transfer someone at the screen watches, to tolvane-ventana next to it.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/PlataformaDePrueba.h"
#include "support/Programa.h"

namespace tolvane {
namespace {

using prueba::Ejecucion;

// Path of the program under test, fixed at build time by TOLVANE_PROGRAMA; tolvane-ventana is
// looked for in the same folder through parent_path().
const std::filesystem::path kPrograma = TOLVANE_PROGRAMA;

class DesatendidoPrueba : public ::testing::Test {
 protected:
  // `variables` is taken by value, so the four entries set here overwrite any caller entry with
  // the same name, while the display variables a case adds are kept. Every run starts in the
  // temporary folder.
  Ejecucion Ejecutar(const std::filesystem::path& programa,
                     const std::vector<std::string>& argumentos,
                     std::map<std::string, std::string> variables = {}) {
    variables["PATH"] = "/usr/bin:/bin";
    variables["HOME"] = carpeta_.Ruta().string();
    variables["TOLVANE_RAIZ"] = (carpeta_.Ruta() / "raiz").string();
    variables["TOLVANE_DATOS"] = (carpeta_.Ruta() / "datos").string();
    return prueba::EjecutarPrograma(programa, argumentos, variables, carpeta_.Ruta());
  }

  // The libraries the dynamic linker loads for `programa`, as ldd lists them.
  std::string Bibliotecas(const std::filesystem::path& programa) {
    // With LD_TRACE_LOADED_OBJECTS=1, the glibc dynamic linker lists the libraries it would load
    // and exits without running the program. This works for tolvane-ventana even without a
    // display.
    const Ejecucion lista = Ejecutar(programa, {}, {{"LD_TRACE_LOADED_OBJECTS", "1"}});
    EXPECT_EQ(lista.codigo, 0) << lista.errores;
    return lista.salida;
  }

  const std::filesystem::path& Carpeta() const { return carpeta_.Ruta(); }

  static constexpr const char* kEnviar =
      "@Server=;@DbName=ESTACION;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;";

 private:
  prueba::CarpetaTemporal carpeta_;
};

TEST_F(DesatendidoPrueba, ElProgramaQueSeIniciaNoCargaQt) {
  // The substring "libQt6" matches any Qt 6 library, so one check covers them all. The window
  // program is then expected to pull in the widgets library.
  const std::string propias = Bibliotecas(kPrograma);
  EXPECT_NE(propias.find("libsqlite3"), std::string::npos) << propias;
  EXPECT_EQ(propias.find("libQt6"), std::string::npos) << propias;
  const std::string deLaVentana = Bibliotecas(kPrograma.parent_path() / "tolvane-ventana");
  EXPECT_NE(deLaVentana.find("libQt6Widgets"), std::string::npos) << deLaVentana;
}

// Alone in a folder, without tolvane-ventana beside it, the program does what
// is its own and says clearly that it cannot do the rest.
TEST_F(DesatendidoPrueba, LaVentanaYLoQueAlguienMiraLoHaceElProgramaDeLaVentana) {
  // The copy sits alone, with no tolvane-ventana beside it. Every run that must be handed to the
  // window program therefore fails, and stderr is expected to name the missing program.
  const std::filesystem::path solo = Carpeta() / "solo" / "tolvane";
  std::filesystem::create_directories(solo.parent_path());
  std::filesystem::copy_file(kPrograma, solo);
  // The cases run in table order. "crear la estación" must come first, because the later runs open
  // ESTACION. That station is new and has no pending orders, so the unattended send ends with 0.
  // Without a display, a window run ends with 3 and never mentions tolvane-ventana.
  static const struct {
    const char* nombre;
    std::vector<std::string> argumentos;
    const char* variable;  // DISPLAY or QT_QPA_PLATFORM, when set
    const char* valor;
    int codigo;
    bool deLaVentana;
  } casos[] = {
      {"crear la estación", {"crear-estacion", "--base", "ESTACION"}, nullptr, nullptr, 0, false},
      {"transferencia sin pantalla", {kEnviar}, nullptr, nullptr, 0, false},
      {"ayuda", {"--help"}, nullptr, nullptr, 0, false},
      {"subcomando",
       {"generar-estacion", "--base", "OTRA", "--pedidos", "2"},
       nullptr,
       nullptr,
       0,
       false},
      {"ventana sin pantalla", {"@Server=;@DbName=ESTACION;"}, nullptr, nullptr, 3, false},
      {"transferencia que alguien ve en la pantalla", {kEnviar}, "DISPLAY", ":99", 1, true},
      {"la ventana", {"@Server=;@DbName=ESTACION;"}, "DISPLAY", ":99", 1, true},
      {"la ventana fuera de la vista",
       {"@Server=;@DbName=ESTACION;"},
       "QT_QPA_PLATFORM",
       "offscreen",
       1,
       true},
  };
  for (const auto& caso : casos) {
    std::map<std::string, std::string> variables;
    // Only the case's own display variable is added; the rest of the environment comes from
    // Ejecutar.
    if (caso.variable != nullptr) variables[caso.variable] = caso.valor;
    const Ejecucion ejecucion = Ejecutar(solo, caso.argumentos, variables);
    EXPECT_EQ(ejecucion.codigo, caso.codigo) << caso.nombre << ": " << ejecucion.errores;
    // A handoff is detected only by stderr naming tolvane-ventana, whatever the exit code.
    const bool deLaVentana = ejecucion.errores.find("tolvane-ventana") != std::string::npos;
    EXPECT_EQ(deLaVentana, caso.deLaVentana) << caso.nombre << ": " << ejecucion.errores;
  }
}

}  // namespace
}  // namespace tolvane

/*
 * Checks LanzarYEsperar, which runs a script given by suite path and waits for its process. It
 * returns a FinDeScript with Codigo and Motivo, which is true once the script has run and ended,
 * whatever its exit code. While it waits it calls the platform's Eventos::Procesar and
 * Espera::Pausar. The tests swap these through plataforma and PlataformaCambiada to see the
 * messages processed, the release of a waiting script and the schedule of pauses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "Guiones.h"
#include "os/Rutas.h"
#include "support/PlataformaDePrueba.h"
#include "sync/LanzarYEsperar.h"

namespace tolvane {
namespace {

class LanzarYEsperarPrueba : public prueba::PruebaConPlataforma {};

TEST_F(LanzarYEsperarPrueba, EsperaElFinDeCadaScriptYDaSuCodigo) {
  static const struct {
    const char* nombre;
    const char* contenido;
    bool ejecutable;
    int codigo;
  } casos[] = {
#ifdef _WIN32
      {"termina con 0", "@exit /b 0\r\n", true, 0},
      {"termina con 1", "@exit /b 1\r\n", true, 1},
      // 259 is "still running" (STILL_ACTIVE): the wait ends by the process
      // state, and the code arrives whole.
      {"termina con 259", "@exit /b 259\r\n", true, 259},
#else
      {"ejecutable con #!", "#!/bin/sh\nexit 0\n", true, 0},
      {"termina con 1", "#!/bin/sh\nexit 1\n", true, 1},
      // 259 is "still running" on Windows; here it arrives cut to 8 bits and
      // the wait ends by the process state all the same.
      {"termina con 259", "#!/bin/sh\nexit 259\n", true, 259 & 0xFF},
      {"sin permiso de ejecución, por /bin/sh", "exit 7\n", false, 7},
      {"ejecutable sin línea #!", "exit 5\n", true, 5},
#endif
  };
  // Every case overwrites the same script and zeroes veces, so each one checks its own exit code
  // and its own message processing. On POSIX, 259 & 0xFF gives 3.
  for (const auto& caso : casos) {
    prueba::EscribirGuion("C:\\PEDIDOS_AUTO\\Subir.cmd", caso.contenido, caso.ejecutable);
    eventos->veces = 0;
    const FinDeScript fin = LanzarYEsperar(sesion.Sistema(), "C:\\PEDIDOS_AUTO\\Subir.cmd");
    EXPECT_TRUE(fin) << caso.nombre << ": " << fin.Motivo();
    EXPECT_EQ(fin.Codigo(), caso.codigo) << caso.nombre;
    EXPECT_GE(eventos->veces, 1) << caso.nombre << ": la ventana no procesó sus mensajes";
  }
}

// A missing script fails before any wait: Motivo names the file and Procesar is never called.
TEST_F(LanzarYEsperarPrueba, UnScriptQueNoExisteNoSeEspera) {
  const FinDeScript fin = LanzarYEsperar(sesion.Sistema(), "C:\\RECIBIR\\PEDIDOS\\Descargar.cmd");
  EXPECT_FALSE(fin);
  EXPECT_NE(fin.Motivo().find("Descargar.cmd"), std::string::npos) << fin.Motivo();
  EXPECT_EQ(eventos->veces, 0);
}

TEST_F(LanzarYEsperarPrueba, UnaCarpetaNoEsUnScript) {
  std::filesystem::create_directories(RutaLocal(sesion.Sistema(), "C:\\PEDIDOS_AUTO\\Subir.cmd"));
  EXPECT_FALSE(LanzarYEsperar(sesion.Sistema(), "C:\\PEDIDOS_AUTO\\Subir.cmd"));
}

// Lets the window's message processing drive the script: on its third call
// it allows the script to end.
class EventosQueLiberan final : public Eventos {
 public:
  explicit EventosQueLiberan(std::function<void()> liberar) : liberar_(std::move(liberar)) {}
  int veces = 0;
  // Counting goes on after the release, so the test can tell whether the wait kept polling.
  void Procesar() override {
    if (++veces == 3) liberar_();
  }

 private:
  std::function<void()> liberar_;
};

TEST_F(LanzarYEsperarPrueba, SigueConsultandoMientrasElScriptCorreYLoCorreEnSuCarpeta) {
  const auto recepcion = RutaLocal(sesion.Sistema(), "C:\\RECIBIR\\PEDIDOS");
  // Both scripts wait for a file named seguir in their working directory, so they can only end
  // when run in the local folder of C:\RECIBIR\PEDIDOS. pwd -P and cd then record that folder.
  prueba::EscribirGuion("C:\\RECIBIR\\PEDIDOS\\Descargar.cmd",
                        {.sh = "#!/bin/sh\n"
                               "while [ ! -f seguir ]; do sleep 0.05; done\n"
                               "pwd -P > carpeta.txt\n",
                         .cmd = "@echo off\n"
                                ":espera\n"
                                "if exist seguir goto hecho\n"
                                "goto espera\n"
                                ":hecho\n"
                                "cd > carpeta.txt\n"});
  auto liberar =
      std::make_shared<EventosQueLiberan>([&] { prueba::EscribirBytes(recepcion / "seguir", ""); });
  plataforma.eventos = liberar;
  PlataformaCambiada();

  EXPECT_TRUE(LanzarYEsperar(sesion.Sistema(), "C:\\RECIBIR\\PEDIDOS\\Descargar.cmd"));

  // The release comes on the third call. A fourth call shows that the wait went on until the
  // process ended, instead of returning when the file appeared.
  EXPECT_GE(liberar->veces, 4) << "volvió antes de que el script terminara";
#ifdef _WIN32
  constexpr const char* kFinDeLinea = "\r\n";
#else
  constexpr const char* kFinDeLinea = "\n";
#endif
  // canonical resolves symbolic links as pwd -P does. The line end is the one each interpreter
  // writes.
  EXPECT_EQ(prueba::LeerBytes(recepcion / "carpeta.txt"),
            std::filesystem::canonical(recepcion).string() + kFinDeLinea);
}

// Records the pauses asked for and returns at once.
class PausasAnotadas final : public Espera {
 public:
  std::vector<std::chrono::milliseconds> pausas;
  void Pausar(std::chrono::milliseconds duracion) override { pausas.push_back(duracion); }
};

TEST_F(LanzarYEsperarPrueba, MiraEnSeguidaYLuegoCadaVezMenosHastaUnaVezPorSegundo) {
  prueba::EscribirGuion("C:\\PEDIDOS_AUTO\\Subir.cmd",
                        {.sh = "#!/bin/sh\nsleep 0.3\n", .cmd = "@ping -n 2 127.0.0.1 >nul\n"});
  auto pausas = std::make_shared<PausasAnotadas>();
  plataforma.espera = pausas;
  PlataformaCambiada();

  EXPECT_TRUE(LanzarYEsperar(sesion.Sistema(), "C:\\PEDIDOS_AUTO\\Subir.cmd"));

  // The real wait is restored before the ASSERTs, which can return from the test early.
  plataforma.espera.reset();
  PlataformaCambiada();
  ASSERT_GE(pausas->pausas.size(), 12u) << "the script ended before a second of pauses";
  std::chrono::milliseconds esperada{1};
  // Expected pauses start at 1 ms and double up to a cap of 1000: 1, 2, 4, ..., 512, then 1000 for
  // the eleventh and every later one, since 1024 passes the cap. The twelve required pauses
  // therefore include the cap twice.
  for (std::size_t i = 0; i < pausas->pausas.size(); ++i) {
    ASSERT_EQ(pausas->pausas[i].count(), esperada.count()) << "pause " << i;
    esperada = std::min(2 * esperada, std::chrono::milliseconds{1000});
  }
}

}  // namespace
}  // namespace tolvane

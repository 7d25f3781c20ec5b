/*
 * Tests the single-owner lock file: Cerrojo::Intentar gives an empty optional while the lock is
 * held elsewhere, and the lock is released when its holder is destroyed or its process dies. A
 * move carries the lock with it, and a program started while the lock is held does not keep it. A
 * path that cannot be opened throws ErrorEjecucion instead of returning empty. That keeps "someone
 * else holds it" apart from "it could not be tried". Windows paths resolve under the fixture
 * folder's raiz/c, as the read-back of the file shows.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "base/ErrorEjecucion.h"
#include "os/Cerrojo.h"
#include "os/Procesos.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

// Resolves to carpeta/raiz/c/PEDIDOS_AUTO/tolvane.lck, the path the first test reads back.
constexpr const char* kRuta = "C:\\PEDIDOS_AUTO\\tolvane.lck";

class CerrojoPrueba : public prueba::PruebaConPlataforma {
 protected:
  // Intentar is given the folder ready; without it every attempt would fail the way the
  // missing-folder case in the last test does.
  CerrojoPrueba() { std::filesystem::create_directories(carpeta.Ruta() / "raiz/c/PEDIDOS_AUTO"); }
};

TEST_F(CerrojoPrueba, UnSoloDuenoALaVez) {
  std::optional<Cerrojo> primero = Cerrojo::Intentar(sesion.Sistema(), kRuta);
  ASSERT_TRUE(primero.has_value());
  // Refused even to its own process, so holding is tracked per lock and not per process.
  EXPECT_FALSE(Cerrojo::Intentar(sesion.Sistema(), kRuta).has_value());
  // The moved-from optional must not release the lock; only the moved-to holder may.
  std::optional<Cerrojo> movido = std::move(primero);
  EXPECT_FALSE(Cerrojo::Intentar(sesion.Sistema(), kRuta).has_value()) << "moving it keeps it";
  // Destroying the holder is what frees the lock, as the next attempt shows.
  movido.reset();
  EXPECT_TRUE(Cerrojo::Intentar(sesion.Sistema(), kRuta).has_value());
  // The lock leaves its file in place and writes nothing into it.
  EXPECT_EQ(prueba::LeerBytes(carpeta.Ruta() / "raiz/c/PEDIDOS_AUTO/tolvane.lck"), "");
}

#ifndef _WIN32
// On Windows the end-to-end run kills tolvane.exe holding it (taskkill /F).
TEST_F(CerrojoPrueba, UnProcesoMuertoLoSuelta) {
  // The pipe makes the parent wait until the child has tried the lock before testing it.
  int tubo[2];
  ASSERT_EQ(::pipe(tubo), 0);
  const pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    const std::optional<Cerrojo> cerrojo = Cerrojo::Intentar(sesion.Sistema(), kRuta);
    const char respuesta = cerrojo ? 's' : 'n';
    (void)!::write(tubo[1], &respuesta, 1);
    // The child never returns into the test runner and keeps the lock until it is killed.
    for (;;) ::pause();
  }
  char respuesta = 0;
  ASSERT_EQ(::read(tubo[0], &respuesta, 1), 1);
  ::close(tubo[0]);
  ::close(tubo[1]);
  // 's' means the child obtained the lock, so the parent's refusal below is due to it.
  EXPECT_EQ(respuesta, 's');
  EXPECT_FALSE(Cerrojo::Intentar(sesion.Sistema(), kRuta).has_value())
      << "the other process holds it";
  ::kill(hijo, SIGKILL);
  ::waitpid(hijo, nullptr, 0);
  // The killed child never ran its destructor, so the release has to come from the process ending.
  EXPECT_TRUE(Cerrojo::Intentar(sesion.Sistema(), kRuta).has_value())
      << "the dead process let it go";
}
#endif

TEST_F(CerrojoPrueba, UnProgramaIniciadoMientrasSeTieneNoLoHereda) {
#ifdef _WIN32
  // The script loops until a file named fin appears; the test creates it beside the script once
  // the check is done.
  const auto guion = carpeta.Ruta() / "raiz/c/PEDIDOS_AUTO/espera.cmd";
  prueba::EscribirBytes(guion,
                        "@echo off\r\n:otra\r\nif exist fin exit /b 0\r\n"
                        "ping -n 1 127.0.0.1 >nul\r\ngoto otra\r\n");
  const char* nombre = "C:\\PEDIDOS_AUTO\\espera.cmd";
#else
  const auto guion = carpeta.Ruta() / "raiz/c/PEDIDOS_AUTO/espera.sh";
  prueba::EscribirBytes(guion, "#!/bin/sh\nwhile [ ! -f fin ]; do sleep 0.05; done\n");
  // Gives the script execute permission so IniciarPrograma can start it.
  std::filesystem::permissions(guion, std::filesystem::perms::owner_all);
  const char* nombre = "C:\\PEDIDOS_AUTO\\espera.sh";
#endif
  std::optional<Cerrojo> cerrojo = Cerrojo::Intentar(sesion.Sistema(), kRuta);
  ASSERT_TRUE(cerrojo.has_value());
  // Started while the lock is held; if the child inherited it, the reset below would not free it.
  const auto programa = IniciarPrograma(sesion.Sistema(), nombre);
  cerrojo.reset();
  EXPECT_TRUE(Cerrojo::Intentar(sesion.Sistema(), kRuta).has_value()) << "the script kept the lock";
  prueba::EscribirBytes(carpeta.Ruta() / "raiz/c/PEDIDOS_AUTO/fin", "");
  while (!programa->Consultar()) Pausar(sesion.Sistema(), std::chrono::milliseconds(20));
}

TEST_F(CerrojoPrueba, UnArchivoQueNoSePuedeAbrirEsUnError) {
  // A directory at the lock's path makes the file impossible to open.
  std::filesystem::create_directories(carpeta.Ruta() / "raiz/c/PEDIDOS_AUTO/tolvane.lck");
  EXPECT_THROW(Cerrojo::Intentar(sesion.Sistema(), kRuta), ErrorEjecucion);
  // A missing folder also throws, not an empty optional.
  EXPECT_THROW(Cerrojo::Intentar(sesion.Sistema(), "C:\\NO_EXISTE\\tolvane.lck"), ErrorEjecucion);
}

}  // namespace
}  // namespace tolvane

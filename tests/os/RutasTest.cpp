/*
 * Tests RutaLocal, which maps a Windows drive path to a lowercase drive-letter folder under
 * Os().raiz and a UNC path under raiz/unc, with backslashes made slashes. Any other path only has
 * its slashes changed and is not moved under the root.
 */
#include <gtest/gtest.h>

#include "os/Rutas.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

class Rutas : public prueba::PruebaConPlataforma {};

TEST_F(Rutas, MapeaRutasDeWindowsBajoLaRaiz) {
  // The expected paths are joined to this root.
  const auto raiz = Os().raiz;
  static const struct {
    const char* ruta;
    std::filesystem::path esperado;
  } casos[] = {
      {"C:\\PEDIDOS_AUTO", "c/PEDIDOS_AUTO"},
      {"C:\\PEDIDOS_AUTO\\PEDIDOS.TXT", "c/PEDIDOS_AUTO/PEDIDOS.TXT"},
      {"c:/RECIBIR/PEDIDOS/", "c/RECIBIR/PEDIDOS/"},
      {"D:\\", "d"},
      {"C:", "c"},
      {"\\\\servidor\\compartido\\x.txt", "unc/servidor/compartido/x.txt"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(RutaLocal(sesion.Sistema(), caso.ruta), raiz / caso.esperado) << caso.ruta;
  }
}

TEST_F(Rutas, OtrasRutasSoloCambianLasBarras) {
  // An absolute POSIX path stays where it is; a relative one stays relative; an empty one stays
  // empty.
  EXPECT_EQ(RutaLocal(sesion.Sistema(), "/var/tmp\\QXERR.LOG"),
            std::filesystem::path("/var/tmp/QXERR.LOG"));
  EXPECT_EQ(RutaLocal(sesion.Sistema(), "relativa\\a.txt"),
            std::filesystem::path("relativa/a.txt"));
  EXPECT_EQ(RutaLocal(sesion.Sistema(), ""), std::filesystem::path(""));
}

}  // namespace
}  // namespace tolvane

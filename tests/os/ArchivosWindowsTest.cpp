// The file layer's Windows forms of what ArchivosTest.cpp checks with POSIX
// permission bits.

#ifdef _WIN32

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/ErrorEjecucion.h"
#include "os/Archivos.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

class ArchivosWindows : public prueba::PruebaConPlataforma {};

// A file made owner-only is read as a private file; one that lets others in
// is refused, with how to close it.
TEST_F(ArchivosWindows, UnArchivoPrivadoSoloSeLeeSiNadieMasEntra) {
  const auto privado = carpeta.Ruta() / "clave";
  ArchivoSalida::Opciones opciones;
  opciones.soloDueno = true;
  ArchivoSalida archivo(sesion.Sistema(), privado.string(), ArchivoSalida::Modo::kReemplazar,
                        opciones);
  archivo.EscribirBytes("s3creta\n");
  archivo.Cerrar();
  EXPECT_EQ(LeerArchivoPrivado(sesion.Sistema(), privado.string()), "s3creta\n");

  const auto abierto = carpeta.Ruta() / "abierta";
  prueba::EscribirBytes(abierto, "s3creta\n");
  try {
    LeerArchivoPrivado(sesion.Sistema(), abierto.string());
    ADD_FAILURE() << "aceptado";
  } catch (const ErrorEjecucion& error) {
    EXPECT_EQ(error.Numero(), nro_error::kPermisoDenegado);
    EXPECT_NE(error.Descripcion().find("icacls"), std::string::npos) << error.Descripcion();
    EXPECT_EQ(error.Descripcion().find("s3creta"), std::string::npos) << error.Descripcion();
  }
}

}  // namespace
}  // namespace tolvane

#endif

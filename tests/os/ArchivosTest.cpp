/*
 * Tests the file layer through the fixture's platform session. It covers output files written as
 * Windows-1252 with CR LF line ends, the replace and append modes, the platform error numbers for
 * missing files and folders, a full disk reported at close, scratch files that leave no name
 * behind, and direct-access files. On POSIX it also covers links, pipes and owner-only
 * permissions. Drive-letter paths go to the session, and RutaLocal gives the local path behind
 * one. Each failure is checked through the number of the ErrorEjecucion and, where it matters,
 * through its description.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/ErrorEjecucion.h"
#include "os/Archivos.h"
#include "os/Plataforma.h"
#include "os/Rutas.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

class Archivos : public prueba::PruebaConPlataforma {};

// The empty line comes out as a bare CR LF. The first block replaces the file and the second
// appends to it.
TEST_F(Archivos, EscribeWindows1252ConCrLfYAgrega) {
  CrearCarpeta(sesion.Sistema(), "C:\\PEDIDOS_AUTO");
  {
    ArchivoSalida archivo(sesion.Sistema(), "C:\\PEDIDOS_AUTO\\PEDIDOS.TXT",
                          ArchivoSalida::Modo::kReemplazar);
    archivo.EscribirLinea("");
    archivo.EscribirLinea("Peña €");
    archivo.Cerrar();
  }
  {
    ArchivoSalida archivo(sesion.Sistema(), "C:\\PEDIDOS_AUTO\\PEDIDOS.TXT",
                          ArchivoSalida::Modo::kAgregar);
    archivo.EscribirLinea("fin");
    archivo.Cerrar();
  }
  // In Windows-1252, ñ is byte 0xF1 and € is byte 0x80. The literal is split after \xF1 because
  // "\xF1a" would otherwise be read as the single hex escape \xF1a.
  EXPECT_EQ(LeerArchivo(sesion.Sistema(), "C:\\PEDIDOS_AUTO\\PEDIDOS.TXT"),
            "\r\nPe\xF1"
            "a \x80\r\nfin\r\n");
  // The folder must exist as a folder and must not be reported as a file.
  EXPECT_TRUE(ExisteCarpeta(sesion.Sistema(), "C:\\PEDIDOS_AUTO"));
  EXPECT_FALSE(ExisteArchivo(sesion.Sistema(), "C:\\PEDIDOS_AUTO"));
}

// The second text is shorter than the first, so after replacing it no tail of "una línea larga"
// may remain.
TEST_F(Archivos, ReemplazarVaciaElArchivoAnterior) {
  CrearCarpeta(sesion.Sistema(), "C:\\X");
  for (const char* texto : {"una línea larga", "corta"}) {
    ArchivoSalida archivo(sesion.Sistema(), "C:\\X\\a.txt", ArchivoSalida::Modo::kReemplazar);
    archivo.EscribirLinea(texto);
    archivo.Cerrar();
  }
  EXPECT_EQ(LeerArchivo(sesion.Sistema(), "C:\\X\\a.txt"), "corta\r\n");
}

// Each action must throw, and the ErrorEjecucion must carry the platform number listed beside it.
TEST_F(Archivos, FallosConNumeroDeLaPlataforma) {
  static const struct {
    const char* nombre;
    std::function<void(const Plataforma&)> accion;
    std::int32_t numero;
  } casos[] = {
      {"leer lo que no existe", [](const Plataforma& s) { LeerArchivo(s, "C:\\no\\hay.txt"); },
       nro_error::kArchivoNoEncontrado},
      {"borrar lo que no existe", [](const Plataforma& s) { BorrarArchivo(s, "C:\\nada.txt"); },
       nro_error::kArchivoNoEncontrado},
      {"escribir en carpeta que no existe",
       [](const Plataforma& s) {
         // Constructing the output file is enough to fail, because the folder C:\no does not
         // exist.
         ArchivoSalida(s, "C:\\no\\hay.txt", ArchivoSalida::Modo::kReemplazar);
       },
       nro_error::kRutaNoEncontrada},
      {"crear carpeta de dos niveles", [](const Plataforma& s) { CrearCarpeta(s, "C:\\a\\b"); },
       nro_error::kRutaNoEncontrada},
  };
  for (const auto& caso : casos) {
    try {
      caso.accion(sesion.Sistema());
      ADD_FAILURE() << caso.nombre << ": no falló";
    } catch (const ErrorEjecucion& error) {
      EXPECT_EQ(error.Numero(), caso.numero) << caso.nombre;
    }
  }
}

// Writes to /dev/full fail with ENOSPC. The test expects EscribirLinea to pass and the full disk
// to surface as kDiscoLleno when Cerrar is called.
TEST_F(Archivos, DiscoLlenoSeInformaAlCerrar) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "sin /dev/full";
  ArchivoSalida archivo(sesion.Sistema(), "/dev/full", ArchivoSalida::Modo::kAgregar);
  archivo.EscribirLinea("pedido");
  try {
    archivo.Cerrar();
    ADD_FAILURE() << "Cerrar no informó el disco lleno";
  } catch (const ErrorEjecucion& error) {
    EXPECT_EQ(error.Numero(), nro_error::kDiscoLleno);
  }
}

// What waits in a scratch file comes back in order, and the file leaves no
// name behind in the temporary folder: on POSIX it never has one; on Windows
// it has one while it is open, which nobody else can open, and it is gone
// once closed.
TEST_F(Archivos, UnArchivoTemporalDevuelveLoEscritoEnOrdenYNoDejaNombre) {
  // TMPDIR is pointed at a fresh folder of this test's own, so that the checks on its emptiness
  // see only this scratch file.
  const std::filesystem::path temporal = carpeta.Ruta() / "tmp";
  std::filesystem::create_directories(temporal);
  ambiente->variables["TMPDIR"] = temporal.string();
  {
    ArchivoTemporal archivo(sesion.Sistema());
    // Checks that a large write of 200000 bytes and an embedded NUL both come back intact. The
    // explicit length of 4 keeps the NUL, which a plain literal would end at.
    const std::string grande(200000, 'x');
    archivo.Escribir("uno");
    archivo.Escribir(grande);
    archivo.Escribir(std::string("\0dos", 4));
#ifdef _WIN32
    int nombres = 0;
    for (const auto& entrada : std::filesystem::directory_iterator(temporal)) {
      ++nombres;
      EXPECT_FALSE(std::ifstream(entrada.path()).is_open()) << "another opener got in";
    }
    EXPECT_EQ(nombres, 1);
#else
    EXPECT_TRUE(std::filesystem::is_empty(temporal));
#endif
    EXPECT_EQ(archivo.Leer(3), "uno");
    EXPECT_EQ(archivo.Leer(grande.size()), grande);
    EXPECT_EQ(archivo.Leer(4), std::string("\0dos", 4));
    // Reading past what was written throws rather than returning a short string.
    EXPECT_THROW(archivo.Leer(1), ErrorEjecucion) << "nada más que leer";
  }
  // Once the file is destroyed, nothing is left in the folder on either platform.
  EXPECT_TRUE(std::filesystem::is_empty(temporal));
}

TEST_F(Archivos, UnArchivoTemporalEnUnaCarpetaQueNoExisteLoDice) {
  // With a missing TMPDIR folder, construction itself must fail with kRutaNoEncontrada.
  ambiente->variables["TMPDIR"] = (carpeta.Ruta() / "no-existe").string();
  try {
    ArchivoTemporal archivo(sesion.Sistema());
    ADD_FAILURE() << "se hizo en una carpeta que no existe";
  } catch (const ErrorEjecucion& error) {
    EXPECT_EQ(error.Numero(), nro_error::kRutaNoEncontrada);
  }
}

// Links and permissions as POSIX has them; their Windows forms are in
// ArchivosWindowsTest.cpp.
#ifndef _WIN32

// Refuses every write as a full disk does.
class DiscoLleno final : public FallosDeDisco {
 public:
  // Returns the errno to inject before each change to the disk: ENOSPC for a write, and 0 to let
  // every other change through.
  int Antes(CambioEnDisco cambio, const std::filesystem::path&) override {
    return cambio == CambioEnDisco::kEscribir ? ENOSPC : 0;
  }
};

TEST_F(Archivos, UnArchivoTemporalQueNoSePuedeEscribirLoDice) {
  ambiente->variables["TMPDIR"] = carpeta.Ruta().string();
  ArchivoTemporal archivo(sesion.Sistema());
  // The failure is injected only after construction, so creating the scratch file succeeds and
  // only the write fails.
  plataforma.fallosDeDisco = std::make_shared<DiscoLleno>();
  try {
    archivo.Escribir("pedido");
    ADD_FAILURE() << "se escribió en un disco lleno";
  } catch (const ErrorEjecucion& error) {
    EXPECT_EQ(error.Numero(), nro_error::kDiscoLleno);
  }
  // Cleared so that the injected failure does not outlive this test.
  plataforma.fallosDeDisco.reset();
}

// A planted symbolic link points at another file. With sinEnlaces set, opening through the link
// must throw and its target must keep its bytes.
TEST_F(Archivos, SinEnlacesNoSigueUnEnlacePlantado) {
  const auto destino = carpeta.Ruta() / "otro.txt";
  prueba::EscribirBytes(destino, "intacto");
  const auto enlace = carpeta.Ruta() / "QXERR.LOG";
  std::filesystem::create_symlink(destino, enlace);
  ArchivoSalida::Opciones opciones;
  opciones.sinEnlaces = true;
  EXPECT_THROW(
      ArchivoSalida(sesion.Sistema(), enlace.string(), ArchivoSalida::Modo::kAgregar, opciones),
      ErrorEjecucion);
  EXPECT_EQ(prueba::LeerBytes(destino), "intacto");
}

TEST_F(Archivos, SoloDuenoCreaElArchivoSinPermisosParaOtros) {
  ArchivoSalida::Opciones opciones;
  opciones.soloDueno = true;
  const auto ruta = carpeta.Ruta() / "privado.log";
  ArchivoSalida archivo(sesion.Sistema(), ruta.string(), ArchivoSalida::Modo::kAgregar, opciones);
  archivo.Cerrar();
  struct stat info {};
  ASSERT_EQ(::stat(ruta.c_str(), &info), 0);
  // 0077 masks every group and other permission bit, so all of them must be zero.
  EXPECT_EQ(info.st_mode & 0077, 0u);
}

// Owner-only read, with or without write, is accepted. Any group or other read or write is refused
// with kPermisoDenegado, and the description must suggest "chmod 600" and must never echo the
// file's content.
TEST_F(Archivos, UnArchivoPrivadoSoloSeLeeSiNadieMasPuedeLeerloNiCambiarlo) {
  static const struct {
    std::filesystem::perms permisos;
    bool aceptado;
  } casos[] = {
      {std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, true},
      {std::filesystem::perms::owner_read, true},
      {std::filesystem::perms::owner_all | std::filesystem::perms::group_read, false},
      {std::filesystem::perms::owner_read | std::filesystem::perms::others_read, false},
      {std::filesystem::perms::owner_read | std::filesystem::perms::group_write, false},
  };
  const auto ruta = carpeta.Ruta() / "clave";
  prueba::EscribirBytes(ruta, "s3creta\n");
  for (const auto& caso : casos) {
    std::filesystem::permissions(ruta, caso.permisos);
    // Printed in octal on failure, so owner_read with owner_write shows as 600.
    const auto fila = static_cast<unsigned>(caso.permisos);
    if (caso.aceptado) {
      EXPECT_EQ(LeerArchivoPrivado(sesion.Sistema(), ruta.string()), "s3creta\n")
          << std::oct << fila;
      continue;
    }
    try {
      LeerArchivoPrivado(sesion.Sistema(), ruta.string());
      ADD_FAILURE() << "aceptado " << std::oct << fila;
    } catch (const ErrorEjecucion& error) {
      EXPECT_EQ(error.Numero(), nro_error::kPermisoDenegado) << std::oct << fila;
      EXPECT_NE(error.Descripcion().find("chmod 600"), std::string::npos) << error.Descripcion();
      EXPECT_EQ(error.Descripcion().find("s3creta"), std::string::npos) << error.Descripcion();
    }
  }
  // A file that does not exist throws too.
  EXPECT_THROW(LeerArchivoPrivado(sesion.Sistema(), (carpeta.Ruta() / "no-existe").string()),
               ErrorEjecucion);
}

#endif

// Writes land at the given offsets. "AAAA" at 0 and "BB\xF1" at 4 give a length of 7, and "c" at 2
// overwrites the third byte, giving "AAcABB\xF1". The third constructor argument, when true,
// empties an existing file; when false, it keeps the file.
TEST_F(Archivos, ArchivoDirectoEscribeDondeSeLeDiceYCreaElQueFalta) {
  const auto ruta = carpeta.Ruta() / "registros.dat";
  {
    ArchivoDirecto archivo(sesion.Sistema(), ruta.string(), false);
    EXPECT_EQ(archivo.Largo(), 0u);
    archivo.EscribirEn(0, "AAAA");
    archivo.EscribirEn(4, "BB\xF1");
    EXPECT_EQ(archivo.Largo(), 7u);
    archivo.EscribirEn(2, "c");
    archivo.Cerrar();
  }
  EXPECT_EQ(prueba::LeerBytes(ruta), "AAcABB\xF1");
  {
    ArchivoDirecto archivo(sesion.Sistema(), ruta.string(), false);
    EXPECT_EQ(archivo.Largo(), 7u) << "opening keeps what is there";
  }
  {
    ArchivoDirecto archivo(sesion.Sistema(), ruta.string(), true);
    EXPECT_EQ(archivo.Largo(), 0u);
  }
  // A folder that does not exist is not created, so opening there throws.
  EXPECT_THROW(
      ArchivoDirecto(sesion.Sistema(), (carpeta.Ruta() / "no" / "hay.dat").string(), false),
      ErrorEjecucion);
}

// Links and pipes as POSIX makes them.
#ifndef _WIN32
// A link or a pipe at a name that comes from outside: never read or written
// through, never waited on; a file written to be replaced puts a regular
// file in their place.
TEST_F(Archivos, UnEnlaceOUnaTuberiaNoSeLeeNiSeEscribeATravesDeEl) {
  // Inside the folder the test plants a symbolic link to a file holding "secreto" and a named
  // pipe. Each name must be reported as present but not as a regular file.
  CrearCarpeta(sesion.Sistema(), "C:\\PEDIDOS_AUTO");
  const std::filesystem::path carpetaLocal = RutaLocal(sesion.Sistema(), "C:\\PEDIDOS_AUTO");
  const std::filesystem::path victima = RutaLocal(sesion.Sistema(), "C:\\victima.txt");
  ArchivoSalida secreto(sesion.Sistema(), "C:\\victima.txt", ArchivoSalida::Modo::kReemplazar);
  secreto.EscribirLinea("secreto");
  secreto.Cerrar();
  std::filesystem::create_symlink(victima, carpetaLocal / "enlace");
  ASSERT_EQ(::mkfifo((carpetaLocal / "tubo").c_str(), 0600), 0);

  for (const char* nombre : {"C:\\PEDIDOS_AUTO\\enlace", "C:\\PEDIDOS_AUTO\\tubo"}) {
    EXPECT_TRUE(HayAlgoEn(sesion.Sistema(), nombre)) << nombre;
    EXPECT_FALSE(EsArchivoComun(sesion.Sistema(), nombre)) << nombre;
    try {
      // Reading either name must be refused with kPermisoDenegado instead of following the link or
      // blocking on the pipe.
      LeerArchivoComun(sesion.Sistema(), nombre);
      ADD_FAILURE() << nombre << " was read";
    } catch (const ErrorEjecucion& error) {
      EXPECT_EQ(error.Numero(), nro_error::kPermisoDenegado) << nombre;
      EXPECT_NE(error.Descripcion().find("no es un archivo común"), std::string::npos)
          << error.Descripcion();
    }
    try {
      // With sinEnlaces, opening either name for writing is refused with the same description.
      ArchivoSalida salida(sesion.Sistema(), nombre, ArchivoSalida::Modo::kReemplazar,
                           {.sinEnlaces = true});
      ADD_FAILURE() << nombre << " was opened for writing";
    } catch (const ErrorEjecucion& error) {
      EXPECT_NE(error.Descripcion().find("no es un archivo común"), std::string::npos)
          << error.Descripcion();
    }
    // With reemplazarAlCerrar, the name must end as a regular file holding the new line, whether a
    // link or a pipe stood there before.
    ArchivoSalida reemplazo(sesion.Sistema(), nombre, ArchivoSalida::Modo::kReemplazar,
                            {.reemplazarAlCerrar = true});
    reemplazo.EscribirLinea("nuevo");
    reemplazo.Cerrar();
    EXPECT_TRUE(EsArchivoComun(sesion.Sistema(), nombre)) << nombre;
    EXPECT_EQ(LeerArchivoComun(sesion.Sistema(), nombre), "nuevo\r\n") << nombre;
  }
  // The link's target is unchanged, so the replacement took the place of the link and did not
  // write through it.
  EXPECT_EQ(LeerArchivo(sesion.Sistema(), "C:\\victima.txt"), "secreto\r\n");
  EXPECT_FALSE(HayAlgoEn(sesion.Sistema(), "C:\\PEDIDOS_AUTO\\no-existe"));
  // Only the two files: no scratch name was left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(carpetaLocal),
                          std::filesystem::directory_iterator()),
            2);
}
#endif

}  // namespace
}  // namespace tolvane

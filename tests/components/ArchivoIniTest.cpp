/*
 * Tests reading values from INI files through ArchivoIni on the suite's default session. Section
 * and key names match without regard to letter case, and values are trimmed of spaces and quotes.
 * A missing file, section or key, or a file that cannot be read, yields the caller's default.
 * Files are looked up under the root's c/WINDOWS folder unless TOLVANE_CARPETA_INI names another
 * folder.
 */
#include <gtest/gtest.h>

#include "suite/clsArchivoIni.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

// The suite's INI component, on the suite's default session.
class ArchivoIniTest : public prueba::PruebaConPlataforma {
 protected:
  ArchivoIniTest() : PruebaConPlataforma(SesionDeLaSuite{}) {}

  void Escribir(std::string_view contenido) {
    // The file is written as du000du.ini while reads ask for DU000du.INI, so the file-name lookup
    // ignores case as well.
    prueba::EscribirBytes(Os().raiz / "c" / "WINDOWS" / "du000du.ini", contenido);
  }
};

TEST_F(ArchivoIniTest, LeeSeccionesYClavesSinMayusculasConDefectos) {
  // The text uses CRLF line ends, a comment, a line without '=', a value with a second '=',
  // non-ASCII bytes in names and values, and a header with no closing bracket.
  Escribir(
      "; comentario\r\n"
      "[PC01|CAJA1]\r\n"
      "FlatToolbars = 0\r\n"
      "línea rota sin igual\r\n"
      "[pc01|caja1BaseDeDatos]\r\n"
      "Servidor=SRV01\r\n"
      "DbName= \"VENTAS\" \r\n"
      "Usuario=a=b\r\n"
      "Nombre=Pe\xF1"
      "a\r\n"
      "[PC01|MAR\xCD"
      "A]\r\n"
      "Se\xD1"
      "al=s\xED\r\n"
      "[sin cierre\r\n"
      "Servidor=OTRO\r\n");
  static const struct {
    const char* seccion;
    const char* clave;
    const char* esperado;
  } casos[] = {
      {"PC01|CAJA1", "FlatToolbars", "0"},
      {"PC01|CAJA1", "flattoolbars", "0"},
      {"PC01|CAJA1BaseDeDatos", "Servidor", "SRV01"},
      {"PC01|CAJA1BaseDeDatos", "DbName", "VENTAS"},
      {"PC01|CAJA1BaseDeDatos", "Usuario", "a=b"},
      {"PC01|CAJA1BaseDeDatos", "Nombre", "Peña"},
      {"PC01|CAJA1BaseDeDatos", "Falta", "defecto"},
      {"OTRA", "Servidor", "defecto"},
      // Letter case is that of every letter of Windows-1252.
      {"PC01|MARÍA", "Señal", "sí"},
      {"pc01|maría", "SEÑAL", "sí"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(ArchivoIni().LeerValor("DU000du.INI", caso.seccion, caso.clave, "defecto"),
              caso.esperado)
        << caso.seccion << " / " << caso.clave;
  }
}

TEST_F(ArchivoIniTest, ArchivoFaltanteOIlegibleDaElDefecto) {
  EXPECT_EQ(ArchivoIni().LeerValor("DU000du.INI", "S", "K", "1"), "1");
  // A folder where the file should be counts as unreadable and also gives the default.
  std::filesystem::create_directories(Os().raiz / "c" / "WINDOWS" / "DU000du.INI");
  EXPECT_EQ(ArchivoIni().LeerValor("DU000du.INI", "S", "K", "1"), "1");
}

TEST_F(ArchivoIniTest, CarpetaElegidaPorElEntorno) {
  ambiente->variables["TOLVANE_CARPETA_INI"] = (carpeta.Ruta() / "ini").string();
  prueba::EscribirBytes(carpeta.Ruta() / "ini" / "DU000du.INI", "[S]\nK=desde la carpeta\n");
  EXPECT_EQ(ArchivoIni().LeerValor("DU000du.INI", "S", "K", "x"), "desde la carpeta");
}

}  // namespace
}  // namespace tolvane

// Counting a transfer file a part at a time: files of several parts (a part
// is 4 MiB) count as the whole file would, a part may start inside a CR LF
// or a line, and what is wrong is named at its line of the file.

#include <gtest/gtest.h>

#include <string>

#include "app/programa/ConteoDePedidos.h"
#include "os/Archivos.h"
#include "support/PlataformaDePrueba.h"
#include "sync/LectorPedidos.h"

namespace tolvane {
namespace {

class ConteoDePedidosPrueba : public prueba::PruebaConPlataforma {
 protected:
  // The reviewed transfer file (3 orders, 4 lines, 8 lines of the file),
  // again and again past 9 MiB: `veces` copies.
  std::string Grande(std::size_t& veces) const {
    const std::string modelo = prueba::LeerBytes(TOLVANE_FIXTURES_DIR "/PEDIDOS_esperado.TXT");
    std::string contenido;
    for (veces = 0; contenido.size() < 9 * 1024 * 1024; ++veces) contenido += modelo;
    return contenido;
  }

  ConteoDePedidos Contar(const std::string& contenido) const {
    const auto ruta = carpeta.Ruta() / "PEDIDOS.TXT";
    prueba::EscribirBytes(ruta, contenido);
    ArchivoPorPartes archivo(sesion.Sistema(), ruta);
    return ContarPedidos(archivo);
  }

  std::string Motivo(const std::string& contenido) const {
    try {
      Contar(contenido);
    } catch (const NoEsArchivoDePedidos& fallo) {
      return fallo.Motivo();
    }
    return "(ninguno)";
  }
};

TEST_F(ConteoDePedidosPrueba, UnArchivoDeVariasPartesCuentaComoEntero) {
  std::size_t veces = 0;
  const std::string contenido = Grande(veces);
  ASSERT_GT(veces, 2000u);
  const ConteoDePedidos conteo = Contar(contenido);
  EXPECT_EQ(conteo.pedidos, static_cast<long long>(3 * veces));
  EXPECT_EQ(conteo.renglones, static_cast<long long>(4 * veces));
  // Line ends of LF alone, and of CR alone, cut as well.
  for (const char* fin : {"\n", "\r"}) {
    std::string otro;
    for (std::size_t i = 0; i < contenido.size(); ++i) {
      if (contenido.compare(i, 2, "\r\n") == 0) {
        otro += fin;
        ++i;
      } else {
        otro += contenido[i];
      }
    }
    const ConteoDePedidos otroConteo = Contar(otro);
    EXPECT_EQ(otroConteo.pedidos, conteo.pedidos) << (fin[0] == '\n' ? "LF" : "CR");
    EXPECT_EQ(otroConteo.renglones, conteo.renglones) << (fin[0] == '\n' ? "LF" : "CR");
  }
}

TEST_F(ConteoDePedidosPrueba, LoQueEstaMalSeNombraEnSuLineaDelArchivo) {
  std::size_t veces = 0;
  const std::string contenido = Grande(veces);
  // Beyond the second part, on the line after the last whole copy.
  const std::string roto = contenido + "\"INSERT INTO V_MV_CPTE\"\r\n\"sin cerrar\r\n";
  EXPECT_EQ(Motivo(roto),
            "una comilla sin cerrar (línea " + std::to_string(8 * veces + 2) + ", columna 1)");
  // A file that starts as UTF-8 stays so in every part: a byte that is not
  // is refused where it stands (the model's own Windows-1252 letters made
  // ASCII first).
  std::string ascii = contenido;
  for (char& c : ascii) {
    if (static_cast<unsigned char>(c) >= 0x80) c = 'i';
  }
  EXPECT_EQ(Motivo("\xEF\xBB\xBF" + ascii + "\"\xE9\"\r\n"),
            "empieza como UTF-8 pero contiene bytes que no lo son (línea " +
                std::to_string(8 * veces + 1) + ", columna 2)");
  // A line longer than any statement: not held whole.
  EXPECT_EQ(Motivo("\r\n" + std::string(5 * 1024 * 1024, 'x')),
            "tiene una línea de más de 4194304 bytes (después de la línea 1)");
}

}  // namespace
}  // namespace tolvane

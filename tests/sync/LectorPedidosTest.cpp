#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/ErrorEjecucion.h"
#include "sync/LectorPedidos.h"

namespace tolvane {
namespace {

using Sentencias = std::vector<std::string>;

TEST(LectorPedidos, CadaLineaCitadaEsUnaSentenciaYLaLineaVaciaNoCuenta) {
  static const struct {
    const char* nombre;
    std::string contenido;
    Sentencias esperadas;
  } casos[] = {
      {"vacío", "", {}},
      {"solo la línea vacía", "\r\n", {}},
      {"cabecera y dos renglones",
       "\r\n\"INSERT A\"\r\n\"INSERT B\"\r\n\"INSERT C\"\r\n",
       {"INSERT A", "INSERT B", "INSERT C"}},
      {"comas y apóstrofos dentro de las comillas",
       "\r\n\"INSERT INTO T (A,B)  VALUES ('O''Brien','Calle 1, piso 2',,'x')\"\r\n",
       {"INSERT INTO T (A,B)  VALUES ('O''Brien','Calle 1, piso 2',,'x')"}},
      {"una línea sin comillas se parte en sus comas", "uno, dos\r\n", {"uno", "dos"}},
      {"fin de línea LF", "\n\"A\"\n\"B\"\n", {"A", "B"}},
      {"última línea sin fin de línea", "\r\n\"A\"", {"A"}},
      {"Windows-1252 a UTF-8",
       "\"'Pe\xF1"
       "a \x80'\"\r\n",
       {"'Peña €'"}},
      {"tabulador dentro del texto", "\"'a\tb'\"\r\n", {"'a\tb'"}},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(LeerSentencias(caso.contenido), caso.esperadas) << caso.nombre;
  }
}

TEST(LectorPedidos, LoQueNoEsUnArchivoDePedidosSeRechazaEntero) {
  static const struct {
    const char* nombre;
    std::string contenido;
  } casos[] = {
      {"comilla sin cerrar", "\r\n\"INSERT A\"\r\n\"INSERT B\r\n"},
      {"bytes NUL", std::string("\r\n\"INSERT A\"\r\n\0\0\0\0", 16)},
      {"basura binaria",
       "\x7F"
       "ELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x03\x00"},
      {"texto tras la comilla de cierre", "\"INSERT A\" DROP\r\n"},
      {"control en medio", "\"INSERT \x1A A\"\r\n"},
  };
  for (const auto& caso : casos) {
    EXPECT_THROW(LeerSentencias(caso.contenido), ErrorEjecucion) << caso.nombre;
  }
}

}  // namespace
}  // namespace tolvane

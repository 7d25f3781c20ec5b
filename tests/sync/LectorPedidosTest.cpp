/*
 * Checks LeerSentencias, which reads an orders file as one statement per double-quoted line, and
 * ConvertirEnLote, which rewrites the same buffer into a batch. Blank lines are skipped and an
 * unquoted line splits at its commas. Text is taken from Windows-1252 unless a UTF-8 mark opens
 * the file, and one final Ctrl-Z is allowed. Any other content throws ErrorEjecucion naming the
 * line and column, and the whole file is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/ErrorEjecucion.h"
#include "sync/LectorPedidos.h"

namespace tolvane {
namespace {

using Sentencias = std::vector<std::string>;

// Inside quotes, commas, doubled apostrophes, empty values between commas and tabs stay as
// written. Outside them, "uno, dos" gives "uno" and "dos", with the space after the comma dropped.
// Literals are split after a \xF1 escape because a C++ hex escape takes every following hex digit,
// and 'a' is one.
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

// Each case is refused whole, never read up to its fault. The explicit length of the NUL case
// keeps the bytes that the const char* constructor would stop at, and the split after \x7F keeps E
// out of that escape.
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

// Only one Ctrl-Z at the very end is dropped; two are refused, as a case below shows. After the
// mark, text is read as UTF-8 rather than converted.
TEST(LectorPedidos, LaMarcaDeUtf8YUnCtrlZFinalSonLoQueWindowsDejaYNoPartesDelArchivo) {
  static const struct {
    const char* nombre;
    std::string contenido;
    Sentencias esperadas;
  } casos[] = {
      {"Ctrl-Z al final", "\r\n\"INSERT A\"\r\n\x1A", {"INSERT A"}},
      {"Ctrl-Z tras la última comilla", "\"INSERT A\"\x1A", {"INSERT A"}},
      {"UTF-8 con su marca", "\xEF\xBB\xBF\r\n\"'Peña €'\"\r\n", {"'Peña €'"}},
      {"la marca y el Ctrl-Z", "\xEF\xBB\xBF\"A\"\r\n\x1A", {"A"}},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(LeerSentencias(caso.contenido), caso.esperadas) << caso.nombre;
  }
}

// A refusal says where: the line and the column, in characters of the file.
TEST(LectorPedidos, LoQueNoEsUnArchivoDePedidosSeNombraPorLineaYColumna) {
  static const struct {
    const char* nombre;
    std::string contenido;
    const char* donde;
  } casos[] = {
      {"NUL", std::string("\r\n\"INSERT A\"\r\n\"IN\0\"", 19), "línea 3, columna 4"},
      {"Ctrl-Z en medio", "\r\n\"INSERT A\"\x1A\r\n", "línea 2, columna 11"},
      {"dos Ctrl-Z al final", "\"A\"\r\n\x1A\x1A", "línea 2, columna 1"},
      {"comilla sin cerrar", "\r\n\"A\"\n\"B\r", "línea 3, columna 1"},
      {"texto tras la comilla", "\"A\"\r\"B\" x\r\n", "línea 2, columna 5"},
      {"Windows-1252 antes del error", "\"\xF1\xF1\" x", "línea 1, columna 6"},
      {"UTF-8 antes del error", "\xEF\xBB\xBF\"ññ\" x", "línea 1, columna 6"},
      {"UTF-8 anunciado que no lo es",
       "\xEF\xBB\xBF\r\n\"Pe\xF1"
       "a\"",
       "línea 2, columna 4"},
  };
  // Exceptions other than ErrorEjecucion are not caught here and fail the test.
  for (const auto& caso : casos) {
    try {
      LeerSentencias(caso.contenido);
      ADD_FAILURE() << caso.nombre;
    } catch (const ErrorEjecucion& error) {
      EXPECT_NE(error.Descripcion().find(caso.donde), std::string::npos)
          << caso.nombre << ": " << error.Descripcion();
    }
  }
}

// The import batch is made over the file's own bytes: whatever the letters,
// it holds CR LF and each statement taken, as LeerSentencias reads them.
TEST(LectorPedidos, ElLoteSeHaceEnElLugarDelArchivo) {
  // Each ñ is one byte in the file and two in UTF-8, so the 40-letter statements grow by 40 bytes
  // while the batch is written over the file's own buffer.
  const std::string enes(40, '\xF1');
  static const struct {
    const char* nombre;
    std::string contenido;
    const char* omitida;  // the statement that is not taken
  } casos[] = {
      {"todas", "\r\n\"INSERT A\"\r\n\"INSERT B\"\r\n\"INSERT C\"\r\n", ""},
      {"una omitida", "\r\n\"INSERT A\"\r\n\"INSERT B\"\r\n\"INSERT C\"\r\n", "INSERT B"},
      {"sin línea vacía ni fin de línea", "\"INSERT A\"", ""},
      {"letras que ocupan más en UTF-8 que en el archivo",
       "\"'" + enes + "'\"\r\n\"'x'\"\r\n\"'" + enes + "'\"\r\n", ""},
      {"una línea sin comillas",
       "uno, dos\r\n\"'Pe\xF1"
       "a'\"",
       "uno"},
      {"UTF-8 con su marca y un Ctrl-Z", "\xEF\xBB\xBF\"'Peña'\"\r\n\"INSERT B\"\x1A", ""},
  };
  for (const auto& caso : casos) {
    // The expected batch puts "\r\n" before each kept statement, so omitting INSERT B gives CR LF
    // INSERT A CR LF INSERT C. The callback still sees every statement, including the omitted one.
    std::string esperado;
    for (const std::string& sentencia : LeerSentencias(caso.contenido)) {
      if (sentencia != caso.omitida) esperado += "\r\n" + sentencia;
    }
    std::vector<std::string> vistas;
    std::string lote = caso.contenido;
    ConvertirEnLote(lote, [&](std::string_view sentencia, const SentenciaDelArchivo&) {
      vistas.emplace_back(sentencia);
      return sentencia != caso.omitida;
    });
    EXPECT_EQ(lote, esperado) << caso.nombre;
    EXPECT_EQ(vistas, LeerSentencias(caso.contenido)) << caso.nombre;
  }
}

// Each statement comes with the line of the file it begins on, so that a
// statement the database refuses can be found in the file.
TEST(LectorPedidos, CadaSentenciaLlegaConSuLinea) {
  std::string lote = "\r\n\"INSERT A\"\r\nuno, dos\n\r\"INSERT\r\nB\"\r\n\"INSERT C\"";
  std::vector<std::pair<std::string, std::size_t>> vistas;
  ConvertirEnLote(lote, [&](std::string_view sentencia, const SentenciaDelArchivo& original) {
    vistas.emplace_back(sentencia, original.linea);
    return true;
  });
  const std::vector<std::pair<std::string, std::size_t>> esperadas = {
      {"INSERT A", 2}, {"uno", 3}, {"dos", 3}, {"INSERT\r\nB", 5}, {"INSERT C", 7}};
  EXPECT_EQ(vistas, esperadas);
}

// The file is checked whole before anything is delivered: on refusal the callback never runs and
// the buffer keeps its bytes.
TEST(LectorPedidos, UnArchivoQueNoEsDePedidosNoSeTocaNiSeEntrega) {
  const std::string contenido = "\r\n\"INSERT A\"\r\n\"INSERT B\r\n";
  std::string lote = contenido;
  int entregadas = 0;
  EXPECT_THROW(ConvertirEnLote(lote,
                               [&](std::string_view, const SentenciaDelArchivo&) {
                                 ++entregadas;
                                 return true;
                               }),
               ErrorEjecucion);
  EXPECT_EQ(entregadas, 0);
  EXPECT_EQ(lote, contenido);
}

}  // namespace
}  // namespace tolvane

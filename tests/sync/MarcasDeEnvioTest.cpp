#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EstacionDePrueba.h"
#include "base/ErrorEjecucion.h"
#include "suite/clsConexion.h"
#include "sync/LoteEnTransaccion.h"
#include "sync/MarcasDeEnvio.h"

namespace tolvane {
namespace {

std::string Marca(const std::string& id, const std::string& cuenta) {
  return "\r\n UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE IDCOMPROBANTE=" +
         Cnn().FormatearValor(id, "'") + " AND CUENTA=" + Cnn().FormatearValor(cuenta, "'") +
         " AND TC='NP'";
}

// Joined, the pieces are the batch of one marking statement per order, in
// order, whatever the values hold.
TEST(MarcasDeEnvio, LasPiezasJuntasSonElLoteDeMarcas) {
  static const std::string raros[][2] = {{"0001-00000001", "1001"},
                                         {"O'Brien", ""},
                                         {std::string("a\0b", 3), "x'y"},
                                         {"", "z"},
                                         {std::string(300, 'n'), std::string(20000, 'c')}};
  // 30,000 orders keep more than a block aside in the scratch file.
  for (const std::size_t cuantos : {0UL, 1UL, 1999UL, 2000UL, 4500UL, 30000UL}) {
    MarcasDeEnvio marcas;
    std::string esperado;
    for (std::size_t i = 0; i < cuantos; ++i) {
      const std::string id = i < std::size(raros) ? raros[i][0] : "0001-" + std::to_string(i);
      const std::string cuenta = i < std::size(raros) ? raros[i][1] : std::to_string(i % 7);
      marcas.Agregar(id, cuenta);
      esperado += Marca(id, cuenta);
    }
    std::string juntas;
    std::size_t piezas = 0;
    while (const std::optional<std::string_view> pieza = marcas.SiguientePieza()) {
      juntas += *pieza;
      ++piezas;
    }
    EXPECT_EQ(juntas, esperado) << cuantos << " pedidos";
    EXPECT_EQ(piezas, (cuantos + 1999) / 2000) << cuantos << " pedidos";
  }
}

class LoteEnPiezasPrueba : public prueba::PruebaDeEstacion {};

// A piece that cannot be made (the scratch file of the marks failed) fails
// the batch: nothing of the pieces before it stays.
TEST_F(LoteEnPiezasPrueba, UnaPiezaQueNoSePuedeHacerDeshaceElLote) {
  Ejecutar("DELETE FROM TA_MONEDAS");
  int llamadas = 0;
  const std::vector<ErrorAdo> errores =
      EjecutarEnTransaccion(sesion.Principal(), [&]() -> std::optional<std::string_view> {
        if (++llamadas == 1) {
          return "\r\nINSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos')";
        }
        throw ErrorEjecucion(nro_error::kDiscoLleno, "Disco lleno: /tmp");
      });
  ASSERT_EQ(errores.size(), 1u);
  EXPECT_EQ(errores[0].Number, nro_error::kDiscoLleno);
  Recordset rs;
  Cnn().AbrirRecordset("SELECT COUNT(*) AS n FROM TA_MONEDAS", rs);
  EXPECT_EQ(rs.Dato("n").AEntero(), 0);
  EXPECT_TRUE(EjecutarEnTransaccion(
                  sesion.Principal(),
                  "\r\nINSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('2', 'Reales')")
                  .empty())
      << "no quedó una transacción abierta";
}

// A batch given in pieces is one transaction: with an error in any piece
// nothing of any piece stays, and the errors are those of every piece.
TEST_F(LoteEnPiezasPrueba, TodasLasPiezasSonUnaTransaccion) {
  static const struct {
    const char* nombre;
    std::vector<std::string> piezas;
    std::size_t errores;
    long monedas;
  } casos[] = {
      {"todas bien",
       {"\r\nINSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos')",
        "\r\nINSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('2', 'Dólares')"},
       0,
       2},
      {"falla la última",
       {"\r\nINSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos')",
        "\r\nINSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'otra vez')"},
       1,
       0},
      {"falla la primera, la segunda sigue",
       {"\r\nINSERT INTO NO_EXISTE (a) VALUES (1)",
        "\r\nINSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos')"
        "\r\nINSERT INTO NO_EXISTE (a) VALUES (2)"},
       2,
       0},
  };
  for (const auto& caso : casos) {
    Ejecutar("DELETE FROM TA_MONEDAS");
    std::size_t siguiente = 0;
    const std::vector<ErrorAdo> errores =
        EjecutarEnTransaccion(sesion.Principal(), [&]() -> std::optional<std::string_view> {
          if (siguiente == caso.piezas.size()) return std::nullopt;
          return caso.piezas[siguiente++];
        });
    EXPECT_EQ(errores.size(), caso.errores) << caso.nombre;
    Recordset rs;
    Cnn().AbrirRecordset("SELECT COUNT(*) AS n FROM TA_MONEDAS", rs);
    EXPECT_EQ(rs.Dato("n").AEntero(), caso.monedas) << caso.nombre;
  }
}

}  // namespace
}  // namespace tolvane

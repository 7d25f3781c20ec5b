#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EstacionDePrueba.h"
#include "base/ErrorEjecucion.h"
#include "components/conexion/Enlace.h"
#include "sync/LoteEnTransaccion.h"
#include "sync/MarcasDeEnvio.h"

namespace tolvane {
namespace {

class MarcasDeEnvioPrueba : public prueba::PruebaDeEstacion {
 protected:
  // The marks' scratch file goes to a folder of the test's own.
  MarcasDeEnvioPrueba() {
    std::filesystem::create_directories(carpeta.Ruta() / "tmp");
    ambiente->variables["TMPDIR"] = (carpeta.Ruta() / "tmp").string();
  }

  Motor& MotorPrincipal() { return sesion.Principal().conexion().MotorAbierto(); }

  void Pedido(const std::string& tc, const std::string& id, const std::string& cuenta) {
    const Valor valores[] = {Valor(tc), Valor(id), Valor(cuenta)};
    MotorPrincipal().EjecutarSentencia(
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA) VALUES (?, ?, ?)", valores);
  }
};

// Every order added is marked, by its number and account whatever they hold,
// and nothing else: not another account's order of the same number, not
// another type's, not one never added. 4,500 orders keep a block aside in
// the scratch file; long values take more than one byte of length.
TEST_F(MarcasDeEnvioPrueba, MarcaCadaPedidoAgregadoYNingunoMas) {
  static const std::pair<std::string, std::string> raros[] = {
      {"0001-00000001", "1001"},
      {"O'Brien", ""},
      {"x\"y;--", "a'b"},
      {std::string(300, 'n'), std::string(20000, 'c')}};
  for (const std::size_t cuantos : {0UL, 1UL, 4500UL}) {
    Ejecutar("DELETE FROM V_MV_CPTE");
    TransaccionAbierta carga(sesion.Principal());
    MarcasDeEnvio marcas(sesion.Sistema());
    for (std::size_t i = 0; i < cuantos; ++i) {
      const auto [id, cuenta] = i < std::size(raros)
                                    ? raros[i]
                                    : std::pair{"0001-" + std::to_string(i), std::to_string(i % 7)};
      Pedido("NP", id, cuenta);
      marcas.Agregar(id, cuenta);
    }
    Pedido("NP", "0001-00000001", "otra");
    Pedido("FA", "0001-00000001", "1001");
    Pedido("NP", "nunca agregado", "1001");
    ASSERT_TRUE(carga.Confirmar().empty());

    TransaccionAbierta marcado(sesion.Principal());
    std::size_t marcados = 0;
    while (marcas.MarcarSiguiente(MotorPrincipal())) ++marcados;
    ASSERT_TRUE(marcado.Confirmar().empty());
    EXPECT_EQ(marcados, cuantos);
    EXPECT_EQ(Marcados(), static_cast<long>(cuantos)) << cuantos << " pedidos";
    EXPECT_EQ(Pendientes(), 2) << cuantos << " pedidos";
    EXPECT_EQ(Contar("TC = 'FA' AND NROCOMPROBANTEASOCIADO IS NULL"), 1);
    EXPECT_FALSE(marcas.MarcarSiguiente(MotorPrincipal())) << "después del último";
  }
}

// Statements run one by one are one transaction: the first that fails
// fails it with every record the database gave (its native number too),
// nothing stays, and no statement after it runs.
TEST_F(MarcasDeEnvioPrueba, LasSentenciasUnaAUnaSonUnaTransaccion) {
  static const struct {
    const char* nombre;
    bool yaHayUno;  // currency '1' stands before the batch
    std::vector<std::string> codigos;
    std::size_t corridas;
    std::int32_t nativo;  // of the one error; 0 for none
    long monedas;
  } casos[] = {
      {"todas bien", false, {"1", "2", "3"}, 3, 0, 3},
      {"falla la segunda", false, {"1", "1", "3"}, 2, 2627, 0},
      {"falla la primera", true, {"1", "2"}, 1, 2627, 0},
  };
  for (const auto& caso : casos) {
    Ejecutar("DELETE FROM TA_MONEDAS");
    if (caso.yaHayUno) Ejecutar("INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'x')");
    std::size_t corridas = 0;
    const std::vector<ErrorAdo> errores = EjecutarUnaAUnaEnTransaccion(sesion.Principal(), [&] {
      if (corridas == caso.codigos.size()) return false;
      const Valor codigo[] = {Valor(caso.codigos[corridas++])};
      MotorPrincipal().EjecutarSentencia(
          "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES (?, 'm')", codigo);
      return true;
    });
    EXPECT_EQ(corridas, caso.corridas) << caso.nombre;
    if (caso.nativo == 0) {
      EXPECT_TRUE(errores.empty()) << caso.nombre;
    } else {
      ASSERT_EQ(errores.size(), 1u) << caso.nombre;
      EXPECT_EQ(errores[0].NativeError, caso.nativo) << caso.nombre;
    }
    Recordset rs;
    sesion.Principal().AbrirRecordset(
        "SELECT COUNT(*) AS n FROM TA_MONEDAS WHERE Descripcion = 'm'", rs);
    EXPECT_EQ(rs.Dato("n").AEntero(sesion.Sistema().regional), caso.monedas) << caso.nombre;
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
  sesion.Principal().AbrirRecordset("SELECT COUNT(*) AS n FROM TA_MONEDAS", rs);
  EXPECT_EQ(rs.Dato("n").AEntero(sesion.Sistema().regional), 0);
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
    sesion.Principal().AbrirRecordset("SELECT COUNT(*) AS n FROM TA_MONEDAS", rs);
    EXPECT_EQ(rs.Dato("n").AEntero(sesion.Sistema().regional), caso.monedas) << caso.nombre;
  }
}

}  // namespace
}  // namespace tolvane

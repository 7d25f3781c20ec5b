/*
 * Checks the generator that fills a freshly made station with pending orders. Each test creates
 * station files through the fixture, runs GenerarPedidos with a count of orders, lines per order
 * and optionally a seed or first number, then reads the views back with plain SQL. The tests cover
 * three things: the shape and totals of one generated set, that equal seeds give equal rows on
 * separate stations, and that a run whose numbers overlap earlier ones throws and leaves the
 * counts as they were.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/ErrorEjecucion.h"
#include "components/sqlite/GeneradorEstacion.h"
#include "components/sqlite/MotorSqlite.h"
#include "support/Filas.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

using prueba::Filas;

class GeneradorEstacionTest : public prueba::PruebaConPlataforma {
 protected:
  // The station file is created under this name before the engine is constructed over it, so each
  // call starts from a freshly made station.
  static std::unique_ptr<MotorSqlite> Abrir(const std::string& nombre) {
    DatosConexion datos;
    datos.baseDeDatos = nombre;
    CrearEstacion(Os(), datos.baseDeDatos);
    return std::make_unique<MotorSqlite>(Os(), datos);
  }

  static Filas Leer(Motor& motor, std::string_view sql) { return prueba::LeerFilas(motor, sql); }

  // Reads a single-value query as the first column of the first row, converted with the platform's
  // regional settings; .at throws if the query returns no row.
  static std::int64_t Contar(Motor& motor, std::string_view sql) {
    return Leer(motor, sql).at(0).at(0).AEntero(Os().regional);
  }
};

TEST_F(GeneradorEstacionTest, LlenaLaEstacionConPedidosPendientesCoherentes) {
  auto motor = Abrir("estacion");
  GenerarPedidos(*motor, {.pedidos = 30, .lineasPorPedido = 3, .semilla = 7});

  EXPECT_EQ(Contar(*motor,
                   "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC='NP' AND (NROCOMPROBANTEASOCIADO='' OR "
                   "NROCOMPROBANTEASOCIADO IS NULL)"),
            30);
  // 30 orders with 3 lines each gives 90 lines.
  EXPECT_EQ(Contar(*motor, "SELECT COUNT(*) FROM V_MV_CPTEINSUMOS"), 90);
  // This check and the next two only need at least one row of each kind, so the set must contain a
  // null complement, an empty associated number and a name with ñ.
  EXPECT_GT(Contar(*motor, "SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPLEMENTO IS NULL"), 0);
  EXPECT_GT(Contar(*motor, "SELECT COUNT(*) FROM V_MV_CPTE WHERE NROCOMPROBANTEASOCIADO = ''"), 0);
  EXPECT_GT(Contar(*motor, "SELECT COUNT(*) FROM V_MV_CPTE WHERE NOMBRE LIKE '%ñ%'"), 0);
  EXPECT_EQ(Contar(*motor, "SELECT COUNT(*) FROM TA_MONEDAS"), 2);

  // Every order's amount is the sum of its lines', to the ten-thousandth.
  std::map<std::string, Moneda> sumas;
  for (const auto& fila : Leer(*motor, "SELECT IDCOMPROBANTE, IMPORTE FROM V_MV_CPTEINSUMOS")) {
    // Amounts are added as whole ten-thousandths, so each order's sum is exact and is compared by
    // equality rather than within a tolerance.
    sumas[fila[0].Texto()].diezmilesimos +=
        fila[1].AMoneda(sesion.Sistema().regional).diezmilesimos;
  }
  const Filas cabeceras = Leer(*motor, "SELECT IDCOMPROBANTE, IMPORTE, FECHA FROM V_MV_CPTE");
  ASSERT_EQ(cabeceras.size(), 30u);
  for (const auto& fila : cabeceras) {
    EXPECT_EQ(fila[1].AMoneda(sesion.Sistema().regional), sumas[fila[0].Texto()])
        << fila[0].Texto();
    EXPECT_EQ(fila[2].TipoDato(), Valor::Tipo::kFecha) << fila[0].Texto();
  }
  // The first header read pins the generator's numbering format to this exact value.
  EXPECT_EQ(cabeceras.front()[0], Valor("000100000001X"));
}

TEST_F(GeneradorEstacionTest, LaMismaSemillaDaLosMismosPedidos) {
  auto una = Abrir("una");
  auto otra = Abrir("otra");
  GenerarPedidos(*una, {.pedidos = 5, .lineasPorPedido = 2, .semilla = 3});
  GenerarPedidos(*otra, {.pedidos = 5, .lineasPorPedido = 2, .semilla = 3});
  // ORDER BY makes the comparison independent of the order in which each station returns its rows.
  for (const char* sql : {"SELECT * FROM V_MV_CPTE ORDER BY IDCOMPROBANTE",
                          "SELECT * FROM V_MV_CPTEINSUMOS ORDER BY IDCOMPROBANTE, SECUENCIA"}) {
    EXPECT_EQ(Leer(*una, sql), Leer(*otra, sql)) << sql;
  }
}

TEST_F(GeneradorEstacionTest, UnNumeroRepetidoNoAgregaNada) {
  auto motor = Abrir("estacion");
  GenerarPedidos(*motor, {.pedidos = 3, .lineasPorPedido = 1});
  // The second call starts after the first three, so the view holds five orders with one line
  // each.
  GenerarPedidos(*motor, {.pedidos = 2, .lineasPorPedido = 1, .primerNumero = 4});
  EXPECT_EQ(Contar(*motor, "SELECT COUNT(*) FROM V_MV_CPTE"), 5);
  try {
    // This call's numbers overlap those already written, so it must throw. The counts checked
    // afterwards show that neither its headers nor its lines were kept.
    GenerarPedidos(*motor, {.pedidos = 3, .lineasPorPedido = 1, .primerNumero = 0});
    ADD_FAILURE() << "order 1 was added twice";
  } catch (const ErrorDeBase& error) {
    // Only the first error record's native code is checked.
    EXPECT_EQ(error.Registros().at(0).NativeError, 2627);
  }
  EXPECT_EQ(Contar(*motor, "SELECT COUNT(*) FROM V_MV_CPTE"), 5);
  EXPECT_EQ(Contar(*motor, "SELECT COUNT(*) FROM V_MV_CPTEINSUMOS"), 5);
}

}  // namespace
}  // namespace tolvane

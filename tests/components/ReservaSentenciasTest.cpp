/*
 * Checks ReservaSentencias, which keeps prepared SQLite statements keyed by their SQL text.
 * Devolver hands a statement back, and Tomar removes it and returns it. Each test prepares its
 * statements on its own in-memory database.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "components/sqlite/ReservaSentencias.h"

namespace tolvane {
namespace {

class ReservaSentenciasTest : public ::testing::Test {
 protected:
  ReservaSentenciasTest() {
    sqlite3* crudo = nullptr;
    sqlite3_open(":memory:", &crudo);
    base_.reset(crudo);
  }

  ConsultaPreparada Preparar(const std::string& sql) {
    sqlite3_stmt* crudo = nullptr;
    // EXPECT rather than ASSERT, because a gtest helper that returns a value cannot use ASSERT. A
    // failed prepare leaves a null statement.
    EXPECT_EQ(sqlite3_prepare_v2(base_.get(), sql.c_str(), -1, &crudo, nullptr), SQLITE_OK) << sql;
    return {Sentencia(crudo), sql};
  }

  ReservaSentencias reserva;

 private:
  std::unique_ptr<sqlite3, CerrarBase> base_;
};

TEST_F(ReservaSentenciasTest, LaConsultaDevueltaVuelveAunqueLaReservaEsteLlena) {
  // More than kMaximo other texts are returned first, so the reserve is full when SELECT ? comes
  // back, and it must still be kept.
  for (std::size_t i = 0; i < ReservaSentencias::kMaximo + 5; ++i) {
    const std::string sql = "SELECT " + std::to_string(i);
    reserva.Devolver(sql, Preparar(sql));
  }
  reserva.Devolver("SELECT ?", Preparar("SELECT ?"));
  const std::optional<ConsultaPreparada> tomada = reserva.Tomar("SELECT ?");
  ASSERT_TRUE(tomada);
  EXPECT_EQ(tomada->original, "SELECT ?");
  EXPECT_FALSE(reserva.Tomar("SELECT ?")) << "once taken it is no longer kept";
}

TEST_F(ReservaSentenciasTest, VuelveSinValoresYDesdeElPrincipio) {
  ConsultaPreparada consulta = Preparar("SELECT ? UNION ALL SELECT 2");
  // Binds 7 and steps once before returning the statement. After Tomar, the first step reads NULL,
  // so the statement comes back reset with its bindings cleared.
  sqlite3_bind_int(consulta.sentencia.get(), 1, 7);
  ASSERT_EQ(sqlite3_step(consulta.sentencia.get()), SQLITE_ROW);
  reserva.Devolver("q", std::move(consulta));
  std::optional<ConsultaPreparada> tomada = reserva.Tomar("q");
  ASSERT_TRUE(tomada);
  ASSERT_EQ(sqlite3_step(tomada->sentencia.get()), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_type(tomada->sentencia.get(), 0), SQLITE_NULL) << "no value of before";
}

}  // namespace
}  // namespace tolvane

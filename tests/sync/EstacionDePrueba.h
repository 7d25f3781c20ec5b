#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/Regional.h"
#include "support/PlataformaDePrueba.h"
#include "sync/Resultado.h"

namespace tolvane::prueba {

// A test on a real embedded station database, the session's main connection
// connected to it, under the regional settings of the suite's stations
// (decimal comma, day first), so that nothing the transfer writes can depend
// on them by accident.
class PruebaDeEstacion : public PruebaConPlataforma {
 protected:
  PruebaDeEstacion();
  ~PruebaDeEstacion() override;
  void SetUp() override { Conectar("ESTACION"); }

  // Connects the main connection to the station `base` (a file in
  // TOLVANE_DATOS), made first with CrearEstacion when missing.
  void Conectar(const std::string& base);
  // Runs SQL on the main connection; the test fails when the database
  // reports an error.
  void Ejecutar(std::string_view sql);
  // The stations's orders of tests/fixtures/estacion_pedidos.sql.
  void CargarPedidosDePrueba();
  long Contar(std::string_view condicionSobreMV_CPTE);
  long Pendientes();
  long Marcados();

  std::filesystem::path Local(std::string_view ruta) const;

  // The outcome of the last transfer the test ran.
  ResultadoTransferencia ultimo;
  std::filesystem::path ArchivoDeBase(const std::string& base) const;

 private:
  ConfiguracionRegional anterior_;
};

// The contents of a file of tests/fixtures.
std::string Fixture(std::string_view nombre);

}  // namespace tolvane::prueba

#pragma once

#include <filesystem>
#include <string>

#include "base/Regional.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane::prueba {

// A test with the session's main connection open on a fresh embedded station
// database, the default regional settings and a folder for the pages.
class PruebaInformes : public PruebaConPlataforma {
 protected:
  PruebaInformes();
  explicit PruebaInformes(SesionDeLaSuite);
  ~PruebaInformes() override;

  // Runs SQL on the main connection and fails the test on any database error.
  void Ejecutar(const std::string& sql);
  // Stores a key of the configuration table.
  void Configurar(const std::string& clave, const std::string& valor);

  // The station data the report pages are compared on: vouchers of every
  // kind (invoices, a credit note, a cancelled invoice, a payment, one
  // without lines, a customer whose name holds markup) and unreconciled
  // differences (one with a null state, a second line, a reconciled one).
  void CargarComprobantes();
  void CargarAsientos();

  // Compares the page at `pagina` with tests/fixtures/reports/`esperada`
  // byte for byte. With TOLVANE_ACTUALIZAR_ESPERADAS=1 in the environment
  // the expected page is rewritten instead, to be reviewed before commit.
  void CompararConEsperada(const std::filesystem::path& pagina, const std::string& esperada);

  std::filesystem::path informes;  // an existing folder for the pages

 private:
  void Preparar();

  ConfiguracionRegional regionalAnterior_;
};

}  // namespace tolvane::prueba

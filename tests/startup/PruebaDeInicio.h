#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/PlataformaDePrueba.h"

namespace tolvane::prueba {

// A start-up test: the platform of PruebaConPlataforma, the process-wide
// values of the start-up, the settings and the components put back before
// and after, INI files in a folder of the test, and real embedded databases
// in TOLVANE_DATOS.
class PruebaDeInicio : public PruebaConPlataforma {
 protected:
  PruebaDeInicio();
  ~PruebaDeInicio() override;

  // Runs the start-up as the main window's load handler does, on the given
  // parameter text; returns CadenaConexion as the start-up left it.
  std::string Iniciar(std::string parametros, bool usarIni = false);

  // Writes "DU000du.INI" (Windows-1252) where the INI component finds it.
  void EscribirIni(std::string_view contenido) const;

  // Runs SQL on the database `base` through a connection of its own (made
  // first with CrearEstacion when missing); the test fails when the database reports
  // an error.
  void EnBase(const std::string& base, std::string_view sql) const;
  // The orders of tests/fixtures/estacion_pedidos.sql, three of them pending.
  void CargarPedidos(const std::string& base) const;
  // The first column of the first row of `consulta` on `base`, as text;
  // empty when there is no row.
  std::string Consultar(const std::string& base, std::string_view consulta) const;
  // Rows of "SELECT COUNT(*) FROM " + `desde`.
  long Contar(const std::string& base, std::string_view desde) const;

  std::filesystem::path carpetaIni = carpeta.Ruta() / "ini";
  std::filesystem::path carpetaApp = carpeta.Ruta() / "app";
};

// `valor` as an SQL text literal.
std::string Literal(std::string_view valor);

}  // namespace tolvane::prueba

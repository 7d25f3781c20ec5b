/*
 * Sets up a station test. The constructor saves the system regional settings and installs decimal
 * comma with day-first short dates, and the destructor puts the saved ones back. Conectar reopens
 * the main connection on a named station file. Ejecutar turns each database error into a test
 * failure. Contar and its two wrappers count MV_CPTE rows under a condition.
 */
#include "EstacionDePrueba.h"

#include <gtest/gtest.h>

#include <sstream>

#include "components/conexion/Enlace.h"
#include "components/sqlite/MotorSqlite.h"
#include "os/Rutas.h"

namespace tolvane::prueba {

// anterior_ is copied in the initializer list, before the body replaces the settings. Fields not
// set below take ConfiguracionRegional's defaults, not their previous values.
PruebaDeEstacion::PruebaDeEstacion() : anterior_(sesion.Sistema().regional) {
  ConfiguracionRegional estacion;
  estacion.separadorDecimal = ',';
  estacion.formatoFechaCorta = "dd/MM/yyyy";
  sesion.Sistema().regional = estacion;
}

PruebaDeEstacion::~PruebaDeEstacion() {
  sesion.Sistema().regional = anterior_;
}

// A fatal failure of the ASSERT only returns from this method; when it is called from SetUp, gtest
// does not run the test body.
void PruebaDeEstacion::Conectar(const std::string& base) {
  if (sesion.Principal().conexion().Abierta()) sesion.Principal().conexion().Close();
  CrearEstacion(Os(), base);
  sesion.Principal().Servidor.clear();
  sesion.Principal().BaseDeDatos = base;
  sesion.Principal().Usuario = "vendedor1";
  sesion.Principal().Password.clear();
  ASSERT_TRUE(sesion.Principal().Conectar()) << sesion.Principal().UltimoError();
}

void PruebaDeEstacion::Ejecutar(std::string_view sql) {
  sesion.Principal().Ejecutar(sql);
  const Errores& errores = sesion.Principal().conexion().Errors();
  // The failures are non-fatal, so every error in the collection is listed and the test goes on.
  for (int i = 0; i < errores.Count(); ++i) ADD_FAILURE() << errores.Item(i).Description;
}

void PruebaDeEstacion::CargarPedidosDePrueba() {
  // Without its comment lines: the batch goes to the database as it stands.
  std::istringstream fixture(Fixture("estacion_pedidos.sql"));
  std::string lote;
  // getline drops the line end, so each kept line gets its "\n" back. Only lines that begin with
  // "--" are dropped; a comment after code on the same line stays.
  for (std::string linea; std::getline(fixture, linea);) {
    if (!linea.starts_with("--")) lote += linea + "\n";
  }
  Ejecutar(lote);
}

long PruebaDeEstacion::Contar(std::string_view condicion) {
  Recordset rs;
  sesion.Principal().AbrirRecordset(
      "SELECT COUNT(*) AS n FROM MV_CPTE WHERE " + std::string(condicion), rs);
  return static_cast<long>(rs.Dato("n").AEntero(sesion.Sistema().regional));
}

long PruebaDeEstacion::Pendientes() {
  return Contar("TC = 'NP' AND (NROCOMPROBANTEASOCIADO = '' OR NROCOMPROBANTEASOCIADO IS NULL)");
}

long PruebaDeEstacion::Marcados() {
  return Contar("NROCOMPROBANTEASOCIADO = 'AUTO'");
}

std::filesystem::path PruebaDeEstacion::Local(std::string_view ruta) const {
  return RutaLocal(sesion.Sistema(), ruta);
}

std::filesystem::path PruebaDeEstacion::ArchivoDeBase(const std::string& base) const {
  return carpeta.Ruta() / "datos" / (base + ".db");
}

std::string Fixture(std::string_view nombre) {
  return LeerBytes(std::filesystem::path(TOLVANE_FIXTURES_DIR) / nombre);
}

}  // namespace tolvane::prueba

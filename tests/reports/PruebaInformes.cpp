/*
 * Implements the base fixture for the report tests. Each constructor saves the session's regional
 * settings and then runs Preparar. Preparar resets those settings, creates the pages folder,
 * creates the station database and opens the main connection on it. The destructor puts the saved
 * settings back. Ejecutar and Configurar change the database and turn every connection error into
 * a test failure. The two loaders insert fixed rows, and CompararConEsperada compares a written
 * page with a stored expected page or rewrites that page.
 */
#include "reports/PruebaInformes.h"

#include <cstdlib>

#include "components/sqlite/MotorSqlite.h"

namespace tolvane::prueba {

// regionalAnterior_ is read in the initializer, before Preparar overwrites
// sesion.Sistema().regional.
PruebaInformes::PruebaInformes() : regionalAnterior_(sesion.Sistema().regional) {
  Preparar();
}

// Same setup as the default constructor, but on the suite's default session.
PruebaInformes::PruebaInformes(SesionDeLaSuite deLaSuite)
    : PruebaConPlataforma(deLaSuite), regionalAnterior_(sesion.Sistema().regional) {
  Preparar();
}

void PruebaInformes::Preparar() {
  // Uses default-constructed regional settings for the length of the test. The destructor restores
  // the saved ones.
  sesion.Sistema().regional = ConfiguracionRegional{};
  informes = carpeta.Ruta() / "informes";
  std::filesystem::create_directories(informes);
  // The station database is created first so the main connection can open it by name.
  CrearEstacion(Os(), "estacion");
  sesion.Principal().BaseDeDatos = "estacion";
  // A failed connection is recorded without stopping the test, so the test body still runs and its
  // own checks report on it.
  if (!sesion.Principal().Conectar()) {
    ADD_FAILURE() << "cannot open the station database: " << sesion.Principal().UltimoError();
  }
}

PruebaInformes::~PruebaInformes() {
  // Puts back the regional settings saved at construction.
  sesion.Sistema().regional = regionalAnterior_;
}

// Errors are read from the connection after the statement has run. Each one fails the test and is
// reported together with the SQL text.
void PruebaInformes::Ejecutar(const std::string& sql) {
  sesion.Principal().Ejecutar(sql);
  Errores& errores = sesion.Principal().conexion().Errors();
  for (int i = 0; i < errores.Count(); ++i) {
    ADD_FAILURE() << errores.Item(i).Description << "\nin: " << sql;
  }
}

// Key and value are pasted into the SQL unquoted, so neither may contain a single quote. ValorAux
// is stored as an empty string.
void PruebaInformes::Configurar(const std::string& clave, const std::string& valor) {
  Ejecutar("INSERT INTO ta_configuracion (Clave, Valor, ValorAux) VALUES ('" + clave + "', '" +
           valor + "', '')");
}

void PruebaInformes::CargarComprobantes() {
  // Both currency inserts go in one Ejecutar call, as two statements in a single string.
  Ejecutar(
      "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES (1, 'Pesos');"
      "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES (2, 'D\xC3\xB3lares');");
  const char* const comprobantes[] = {
      // TC, IDCOMPROBANTE, FECHA, CUENTA, NOMBRE, IMPORTE, IDVENDEDOR, MONEDA, USUARIO, ANULADA
      "'FA', '000100012345A', '2024-03-01', '1101001', 'GARCIA JUAN', 1210.5, '   7', 1, "
      "'ana', 0",
      "'NC', '000100000077A', '2024-03-02', '1101001', 'GARCIA JUAN', 100, '   7', 1, 'ana', 0",
      "'FA', '000200000010B', '2024-03-02', '1101002', '<script>alert(1)</script> & C\xC3\xAD"
      "a', "
      "500.25, '  12', 2, 'luis', 1",
      "'FA', '000100012346A', '2024-03-03', '1101002', 'MU\xC3\x91OZ Y S\xC3\x8D"
      "A', 80, NULL, 2, "
      "NULL, 0",
      "'PG', '000100000005X', '2024-03-03', '1101001', 'GARCIA JUAN', 1210.5, '   7', 1, "
      "'ana', 0",
  };
  // Each voucher row goes in its own INSERT, with the column list fixed to match the tuple order
  // above.
  for (const char* comprobante : comprobantes) {
    Ejecutar(
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, FECHA, CUENTA, NOMBRE, IMPORTE, IDVENDEDOR, "
        "MONEDA, USUARIO, ANULADA) VALUES (" +
        std::string(comprobante) + ")");
  }
  // Lines are given only for the first two invoices and the credit note. The fourth invoice and
  // the payment have none.
  const char* const lineas[] = {
      // TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, COSTO, IMPORTE, TOTAL,
      // ALICIVA, SECUENCIA
      "'FA', '000100012345A', 'A-1', 'Yerba 1 kg', '   1', 2, 300, 500, 605, 21, 1",
      "'FA', '000100012345A', 'B-2', 'Az\xC3\xBA"
      "car', '   1', 1, 350, 500.41, 605.5, 21, 2",
      "'NC', '000100000077A', 'A-1', 'Yerba 1 kg', '   1', 1, 60, 82.64, 100, 21, 1",
      "'FA', '000200000010B', 'C-3', 'Caf\xC3\xA9', '   1', 1, 300, 413.43, 500.25, 21, 1",
  };
  for (const char* linea : lineas) {
    Ejecutar(
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, "
        "CANTIDAD, COSTO, IMPORTE, TOTAL, ALICIVA, SECUENCIA) VALUES (" +
        std::string(linea) + ")");
  }
}

void PruebaInformes::CargarAsientos() {
  // One entry has two lines, with secuencia 1 and 2. Another has a NULL ESTADO and a name escaped
  // with a doubled quote, and one is marked CONCILIADO = 1.
  const char* const asientos[] = {
      // FECHA, TC_ORIGEN, CPTE_ORIGEN, CABCUENTA, CABNOMBRE, CUENTA, IMPORTE, TC, SUCURSAL,
      // NUMERO, LETRA, ESTADO, SECUENCIA, CONCILIADO
      "'2024-03-04', 'FA', '000100012345A', '1101001', 'GARCIA JUAN', '1101001', 10.5, 'NCPE', "
      "'0001', '00000042', 'A', 2, 1, 0",
      "'2024-03-04', 'FA', '000100012345A', '1101001', 'GARCIA JUAN', '5101001', -10.5, 'NCPE', "
      "'0001', '00000042', 'A', 2, 2, 0",
      "'2024-03-05', 'NC', '000100000077A', '1101002', 'O''Brien & <Hijos>', '1101002', 3.25, "
      "'NCPE', '0001', '00000043', 'A', NULL, 1, 0",
      "'2024-03-01', 'FA', '000100000001A', '1101001', 'GARCIA JUAN', '1101001', 7, 'NCPE', "
      "'0001', '00000040', 'A', 1, 1, 1",
      "'2024-03-02', 'FA', '000100000002A', '1101001', 'GARCIA JUAN', '1101001', 8, 'AS', "
      "'0001', '00000041', 'A', 0, 1, 0",
  };
  // Each entry is inserted with its own statement, so an error message names the failing row.
  for (const char* asiento : asientos) {
    Ejecutar(
        "INSERT INTO mv_Asientos (FECHA, TC_ORIGEN, CPTE_ORIGEN, CABCUENTA, CABNOMBRE, CUENTA, "
        "IMPORTE, TC, SUCURSAL, NUMERO, LETRA, ESTADO, SECUENCIA, CONCILIADO) VALUES (" +
        std::string(asiento) + ")");
  }
}

void PruebaInformes::CompararConEsperada(const std::filesystem::path& pagina,
                                         const std::string& esperada) {
  // The expected pages live under the fixtures folder, in reports/.
  const std::filesystem::path ruta =
      std::filesystem::path(TOLVANE_FIXTURES_DIR) / "reports" / esperada;
  const std::string bytes = LeerBytes(pagina);
  // Only the exact value "1" rewrites the expected file. In that case the method returns without
  // comparing anything.
  if (const char* actualizar = std::getenv("TOLVANE_ACTUALIZAR_ESPERADAS");
      actualizar != nullptr && std::string(actualizar) == "1") {
    EscribirBytes(ruta, bytes);
    return;
  }
  // A missing expected file stops the test here, before the byte comparison.
  ASSERT_TRUE(std::filesystem::exists(ruta)) << ruta;
  EXPECT_EQ(bytes, LeerBytes(ruta)) << "page " << pagina << " differs from " << ruta;
}

}  // namespace tolvane::prueba

// An unattended export and import on station files reached through ODBC
// (the real driver manager and Debian's SQLite ODBC driver), against the
// same run on the embedded backend: the transfer file and the imported rows
// must not depend on the way to the database.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "FuentesOdbc.h"
#include "base/Regional.h"
#include "components/conexion/Enlace.h"
#include "components/sqlite/MotorSqlite.h"
#include "components/sqlite/UbicacionBase.h"
#include "os/Rutas.h"
#include "support/PlataformaDePrueba.h"
#include "sync/Enviar.h"
#include "sync/Recibir.h"
#include "sync/Resultado.h"
#include "sync/SentenciasPedido.h"

namespace tolvane {
namespace {

constexpr const char* kArchivoEnviado = "C:\\PEDIDOS_AUTO\\PEDIDOS.TXT";
constexpr const char* kArchivoRecibido = "C:\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\PEDIDOS.TXT";

using Conector = bool (*)(Enlace&, const std::string&);

bool Embebida(Enlace& conexion, const std::string& base) {
  CrearEstacion(Os(), base);
  conexion.BaseDeDatos = base;
  return conexion.Conectar();
}

class TransferenciaOdbcTest : public prueba::PruebaConPlataforma {
 protected:
  TransferenciaOdbcTest() : anterior_(sesion.Sistema().regional) {
    // The stations' settings: decimal comma, day first.
    ConfiguracionRegional estacion;
    estacion.separadorDecimal = ',';
    estacion.formatoFechaCorta = "dd/MM/yyyy";
    sesion.Sistema().regional = estacion;
  }
  ~TransferenciaOdbcTest() override { sesion.Sistema().regional = anterior_; }

  void SetUp() override {
    // The upload hands the file to the receiving folder of this machine; the
    // download finds it there.
#ifdef _WIN32
    Guion("C:\\PEDIDOS_AUTO\\Subir.cmd",
          "@echo off\r\nmkdir ..\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO 2>nul\r\n"
          "copy /y PEDIDOS.TXT ..\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\ >nul\r\n");
    Guion("C:\\RECIBIR\\PEDIDOS\\Descargar.cmd", "@exit /b 0\r\n");
#else
    Guion("C:\\PEDIDOS_AUTO\\Subir.cmd",
          "#!/bin/sh\nmkdir -p ../RECIBIR/PEDIDOS/PEDIDOS_AUTO\n"
          "cp PEDIDOS.TXT ../RECIBIR/PEDIDOS/PEDIDOS_AUTO/\n");
    Guion("C:\\RECIBIR\\PEDIDOS\\Descargar.cmd", "#!/bin/sh\nexit 0\n");
#endif
  }

  void Guion(const char* ruta, const std::string& contenido) const {
    const auto local = RutaLocal(sesion.Sistema(), ruta);
    prueba::EscribirBytes(local, contenido);
    std::filesystem::permissions(local, std::filesystem::perms::owner_all);
  }

  // The fixture station, made and filled on the embedded backend.
  void CrearEstacion(const std::string& base) {
    ASSERT_TRUE(Embebida(sesion.Principal(), base)) << sesion.Principal().UltimoError();
    std::string lote;
    std::istringstream fixture(
        prueba::LeerBytes(std::filesystem::path(TOLVANE_FIXTURES_DIR) / "estacion_pedidos.sql"));
    for (std::string linea; std::getline(fixture, linea);) {
      if (!linea.starts_with("--")) lote += linea + "\n";
    }
    sesion.Principal().Ejecutar(lote);
    ASSERT_EQ(sesion.Principal().conexion().Errors().Count(), 0);
    sesion.Principal().conexion().Close();
  }

  // Exports station `base` through `conector`; the transfer file's bytes.
  std::string Exportar(Conector conector, const std::string& base) {
    EXPECT_TRUE(conector(sesion.Principal(), base)) << sesion.Principal().UltimoError();
    const ResultadoTransferencia resultado = Enviar(sesion);
    EXPECT_EQ(resultado.estado, EstadoTransferencia::kCompletada) << resultado.detalle;
    sesion.Principal().conexion().Close();
    return prueba::LeerBytes(RutaLocal(sesion.Sistema(), kArchivoEnviado));
  }

  // Imports the received file into a new station `base` through `conector`.
  void Importar(Conector conector, const std::string& base) {
    ASSERT_TRUE(Embebida(sesion.Principal(), base))
        << sesion.Principal().UltimoError();  // the empty station
    sesion.Principal().conexion().Close();
    ASSERT_TRUE(conector(sesion.Principal(), base)) << sesion.Principal().UltimoError();
    const ResultadoTransferencia resultado = Recibir(sesion);
    EXPECT_EQ(resultado.estado, EstadoTransferencia::kCompletada) << resultado.detalle;
    EXPECT_FALSE(std::filesystem::exists(RutaLocal(sesion.Sistema(), kArchivoRecibido)))
        << "deleted once imported";
    sesion.Principal().conexion().Close();
  }

  // The orders of station `base` marked as passed on, by number.
  std::string Marcados(const std::string& base) {
    EXPECT_TRUE(Embebida(sesion.Principal(), base)) << sesion.Principal().UltimoError();
    std::string numeros;
    Recordset rs;
    sesion.Principal().AbrirRecordset(
        "SELECT IDCOMPROBANTE FROM MV_CPTE WHERE NROCOMPROBANTEASOCIADO = 'AUTO' "
        "ORDER BY IDCOMPROBANTE",
        rs);
    for (; !rs.Eof(); rs.MoveNext()) {
      numeros +=
          (numeros.empty() ? "" : ",") + rs.Dato("IDCOMPROBANTE").ATexto(sesion.Sistema().regional);
    }
    sesion.Principal().CerrarRecordset(rs);
    sesion.Principal().conexion().Close();
    return numeros;
  }

  // Every order and line of station `base`, as the transfer writes them.
  std::vector<std::string> Contenido(const std::string& base) {
    EXPECT_TRUE(Embebida(sesion.Principal(), base)) << sesion.Principal().UltimoError();
    std::vector<std::string> lineas;
    LineasDelArchivo escritor(sesion.Sistema().regional);
    Recordset rs;
    sesion.Principal().AbrirRecordset("SELECT * FROM V_MV_CPTE ORDER BY IDCOMPROBANTE, CUENTA", rs);
    for (; !rs.Eof(); rs.MoveNext()) lineas.push_back(escritor.Cabecera(rs));
    sesion.Principal().AbrirRecordset(
        "SELECT * FROM V_MV_CPTEINSUMOS ORDER BY IDCOMPROBANTE, SECUENCIA", rs);
    for (; !rs.Eof(); rs.MoveNext()) lineas.push_back(escritor.Renglon(rs));
    sesion.Principal().CerrarRecordset(rs);
    sesion.Principal().conexion().Close();
    return lineas;
  }

 private:
  ConfiguracionRegional anterior_;
};

TEST_F(TransferenciaOdbcTest, ExportacionEImportacionPorOdbcIgualesALasDeLaBaseEmbebida) {
  CrearEstacion("ORIGEN");
  std::filesystem::copy_file(ArchivoDeBase(sesion.Sistema(), "ORIGEN"),
                             ArchivoDeBase(sesion.Sistema(), "ORIGEN_ODBC"));

  const std::string embebida = Exportar(Embebida, "ORIGEN");
  Importar(Embebida, "DESTINO");
  const std::string porOdbc = Exportar(prueba::ConectarPorOdbc, "ORIGEN_ODBC");
  Importar(prueba::ConectarPorOdbc, "DESTINO_ODBC");

  EXPECT_EQ(porOdbc, embebida) << "the same transfer file, byte for byte";
  EXPECT_EQ(porOdbc, prueba::LeerBytes(std::filesystem::path(TOLVANE_FIXTURES_DIR) /
                                       "PEDIDOS_esperado.TXT"));
  EXPECT_EQ(Marcados("ORIGEN_ODBC"), Marcados("ORIGEN")) << "the same orders marked";
  EXPECT_EQ(Marcados("ORIGEN"),
            "0001-00000001,0001-00000002,0001-00000003,0001-00000003,0001-00000004");
  const std::vector<std::string> importado = Contenido("DESTINO");
  EXPECT_FALSE(importado.empty());
  EXPECT_EQ(Contenido("DESTINO_ODBC"), importado);
  EXPECT_TRUE(dialogos->mostrados.empty()) << dialogos->mostrados.front().texto;
}

}  // namespace
}  // namespace tolvane

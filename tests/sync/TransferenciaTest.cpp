// The whole road of an order: exported from one station, imported into
// another, and read by a client other than this program.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EstacionDePrueba.h"
#include "Guiones.h"
#include "components/conexion/Enlace.h"
#include "components/sqlite/EsquemaEstacion.h"
#include "os/Archivos.h"
#include "sync/Enviar.h"
#include "sync/LectorPedidos.h"
#include "sync/Recibir.h"
#include "sync/Resultado.h"
#include "sync/SentenciasPedido.h"

namespace tolvane {
namespace {

class TransferenciaPrueba : public prueba::PruebaDeEstacion {
 protected:
  // Exports the fixture station; its upload script hands the file straight
  // to the receiving folder of the same machine.
  void ExportarEstacionDePrueba() {
    CargarPedidosDePrueba();
    prueba::EscribirGuion("C:\\PEDIDOS_AUTO\\Subir.cmd", prueba::kSubidaAlMismoEquipo);
    ultimo = Enviar(sesion);
    ASSERT_EQ(ultimo.estado, EstadoTransferencia::kCompletada) << ultimo.detalle;
  }

  // The transfer lines of every row a query returns on a connection.
  static std::vector<std::string> Lineas(Enlace& conexion, const std::string& sql,
                                         std::string (LineasDelArchivo::*linea)(const Recordset&)) {
    Recordset rs;
    conexion.AbrirRecordset(sql, rs);
    LineasDelArchivo escritor(conexion.Sistema().regional);
    std::vector<std::string> lineas;
    for (; !rs.Eof(); rs.MoveNext()) lineas.push_back((escritor.*linea)(rs));
    return lineas;
  }
};

TEST_F(TransferenciaPrueba, LosPedidosLleganAOtraEstacionConLosMismosValores) {
  ExportarEstacionDePrueba();
  prueba::EscribirGuion("C:\\RECIBIR\\PEDIDOS\\Descargar.cmd",
                        {.sh = "#!/bin/sh\nexit 0\n", .cmd = "@exit /b 0\n"});
  sesion.Estadisticas().BaseDeDatos = "ESTACION";
  ASSERT_TRUE(sesion.Estadisticas().Conectar()) << sesion.Estadisticas().UltimoError();
  Conectar("ESTACION_B");

  ultimo = Recibir(sesion);
  ASSERT_EQ(ultimo.estado, EstadoTransferencia::kCompletada) << ultimo.detalle;

  // Every exported column, as the transfer writes it, is the same on both
  // sides. The one documented change: a Null IDCOMPLEMENTO travels as '',
  // which a numeric column reads as 0, as the server does.
  const std::string cabeceras =
      "SELECT * FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE IN ('0001-00000001', "
      "'0001-00000002', '0001-00000003') AND CUENTA <> '1004' ORDER BY IDCOMPROBANTE, CUENTA";
  std::vector<std::string> esperadas =
      Lineas(sesion.Estadisticas(), cabeceras, &LineasDelArchivo::Cabecera);
  ASSERT_EQ(esperadas.size(), 3u);
  const std::string vacio = "('NP','0001-00000001','',";
  ASSERT_EQ(esperadas[0].find(vacio), esperadas[0].find(" VALUES ") + 8) << esperadas[0];
  esperadas[0].replace(esperadas[0].find(vacio), vacio.size(), "('NP','0001-00000001',0,");
  EXPECT_EQ(Lineas(sesion.Principal(), "SELECT * FROM V_MV_CPTE ORDER BY IDCOMPROBANTE, CUENTA",
                   &LineasDelArchivo::Cabecera),
            esperadas);

  const std::string renglones =
      "SELECT * FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE IN ('0001-00000001', "
      "'0001-00000003') ORDER BY IDCOMPROBANTE, SECUENCIA";
  std::vector<std::string> esperados =
      Lineas(sesion.Estadisticas(), renglones, &LineasDelArchivo::Renglon);
  ASSERT_EQ(esperados.size(), 4u);
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string id = "('NP','0001-00000001','',";
    esperados[i].replace(esperados[i].find(id), id.size(), "('NP','0001-00000001',0,");
  }
  EXPECT_EQ(
      Lineas(sesion.Principal(), "SELECT * FROM V_MV_CPTEINSUMOS ORDER BY IDCOMPROBANTE, SECUENCIA",
             &LineasDelArchivo::Renglon),
      esperados);

  // The values themselves, not only their written form.
  Recordset rs;
  sesion.Principal().AbrirRecordset("SELECT * FROM V_MV_CPTE WHERE IDCOMPROBANTE = '0001-00000002'",
                                    rs);
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.Dato("NOMBRE"), Valor("O'Brien, Patricio"));
  EXPECT_EQ(rs.Dato("IMPORTE"), Valor(Moneda{-157500}));
  EXPECT_EQ(rs.Dato("FECHA"), Valor(FechaHora{2024, 3, 6, 9, 5, 7}));
  EXPECT_EQ(rs.Dato("NROCOMPROBANTEASOCIADO"), Valor::Nulo()) << "the marking never travels";
  sesion.Estadisticas().conexion().Close();
}

#ifndef _WIN32  // the host's sqlite3 shell, through /bin/sh
TEST_F(TransferenciaPrueba, ElShellSqlite3EjecutaLasSentenciasDelArchivoEnUnaEstacionVacia) {
  ExportarEstacionDePrueba();
  const auto trabajo = carpeta.Ruta() / "sqlite3";
  std::filesystem::create_directories(trabajo);
  prueba::EscribirBytes(trabajo / "esquema.sql", EsquemaEstacion());
  std::string sentencias;
  for (const std::string& sentencia :
       LeerSentencias(LeerArchivo(sesion.Sistema(), "C:\\PEDIDOS_AUTO\\PEDIDOS.TXT"))) {
    sentencias += sentencia + ";\n";
  }
  prueba::EscribirBytes(trabajo / "pedidos.sql", sentencias);

  const std::string base = (trabajo / "vacia.db").string();
  const std::string shell = "cd '" + trabajo.string() + "' && sqlite3 -bail vacia.db ";
  ASSERT_EQ(std::system((shell + "< esquema.sql").c_str()), 0);
  ASSERT_EQ(std::system((shell + "< pedidos.sql 2> errores.txt").c_str()), 0)
      << prueba::LeerBytes(trabajo / "errores.txt");
  ASSERT_EQ(
      std::system((shell + "\"SELECT COUNT(*) FROM MV_CPTE; SELECT COUNT(*) FROM MV_CPTEINSUMOS; "
                           "SELECT NOMBRE FROM MV_CPTE ORDER BY IDCOMPROBANTE;\" > cuenta.txt")
                      .c_str()),
      0);
  EXPECT_EQ(prueba::LeerBytes(trabajo / "cuenta.txt"),
            "3\n4\nBar El Gato\nO'Brien, Patricio\nAlmacén Don José\n");
}
#endif

}  // namespace
}  // namespace tolvane

// Where the station meets the site: the point of sale writing while an
// export runs, scripts that are slow, fail or outlive a killed run, and
// received files that arrive while another is being imported. Real programs,
// real scripts, real databases.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../EstacionDePrueba.h"
#include "../Guiones.h"
#include "Invariantes.h"
#include "ProgramaEnCurso.h"
#include "components/clsConexion.h"
#include "components/sqlite/GeneradorEstacion.h"
#include "support/Programa.h"

namespace tolvane {
namespace {

constexpr const char* kSubir = "C:\\PEDIDOS_AUTO\\Subir.cmd";
constexpr const char* kArchivoEnvio = "C:\\PEDIDOS_AUTO\\PEDIDOS.TXT";

std::string Envio(const std::string& base) {
  return "@Server=;@DbName=" + base + ";@Usuario=vendedor1;@ParametroAdicional=ENVIAR;";
}

class EnElSitio : public prueba::PruebaDeEstacion {
 protected:
  std::filesystem::path Raiz() const { return carpeta.Ruta() / "raiz"; }
  std::filesystem::path Datos() const { return carpeta.Ruta() / "datos"; }

  // Waits until `marca` exists or `programa` has ended; true for the first.
  static bool EsperarA(const std::filesystem::path& marca, prueba::ProgramaEnCurso& programa) {
    while (!std::filesystem::exists(marca)) {
      if (programa.Termino()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Runs `sql` on the station with the sqlite3 shell, as another program of
  // the site would, waiting for locks up to a minute; its output.
  std::string OtroPrograma(const std::string& base, const std::string& sql) {
    const prueba::Ejecucion ejecucion = prueba::EjecutarPrograma(
        "/usr/bin/sqlite3", {"-cmd", ".timeout 60000", ArchivoDeBase(base).string(), sql},
        {{"PATH", "/usr/bin:/bin"}}, carpeta.Ruta());
    EXPECT_EQ(ejecucion.codigo, 0) << ejecucion.errores;
    return ejecucion.salida;
  }
};

// The point of sale adds a line to the first order while the export reads
// thousands of others. The line was added while the order was pending: it is
// in the file with its order, or the order is still pending; never marked
// without it.
TEST_F(EnElSitio, UnRenglonAgregadoDuranteElEnvioViajaOSuPedidoQuedaPendiente) {
  GenerarPedidos(Cnn().conexion().MotorAbierto(), {.pedidos = 20000, .lineasPorPedido = 1});
  const std::string primero = "000100000001X";
  prueba::EscribirGuion(kSubir, "#!/bin/sh\nexit 0\n");
  Cnn().conexion().Close();

  prueba::ProgramaEnCurso envio(Raiz(), Datos());
  envio.Iniciar(Envio("ESTACION"));
  ASSERT_TRUE(EsperarA(Local("C:\\PEDIDOS_AUTO\\PEDIDOS.NUEVO"), envio)) << envio.Errores();
  // The state the order had when the line went in, in the same transaction.
  const std::string estado = OtroPrograma(
      "ESTACION",
      "BEGIN IMMEDIATE; INSERT INTO MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, SECUENCIA, "
      "TOTAL) VALUES ('NP', '" +
          primero +
          "', 'AGREGADO', 99, 1); SELECT COALESCE(NROCOMPROBANTEASOCIADO, '') FROM MV_CPTE "
          "WHERE TC = 'NP' AND IDCOMPROBANTE = '" +
          primero + "'; COMMIT;");
  ASSERT_EQ(envio.Esperar(), 0) << envio.Errores();

  Conectar("ESTACION");
  long enArchivo = 0;
  for (const auto& [clave, renglones] : prueba::PedidosDeArchivo(Local(kArchivoEnvio))) {
    if (clave.idComprobante == primero) enArchivo = renglones;
  }
  const bool pendiente = Contar("TC = 'NP' AND IDCOMPROBANTE = '" + primero +
                                "' AND (NROCOMPROBANTEASOCIADO IS NULL OR "
                                "NROCOMPROBANTEASOCIADO = '')") > 0;
  if (estado != "AUTO\n") {
    EXPECT_TRUE(pendiente || enArchivo == 2)
        << "the line went in while the order was pending (" << estado
        << "), yet the order is marked and its file carries " << enArchivo << " lines";
  } else {
    EXPECT_EQ(enArchivo, 1) << "the line came after the marking: the next change to travel";
  }
}

}  // namespace
}  // namespace tolvane

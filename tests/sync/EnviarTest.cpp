/*
 * Tests Enviar on a station loaded with fixture orders. Enviar writes the pending orders to
 * PEDIDOS.TXT, marks them and runs the folder's upload script. Scripts are written for the host
 * shell and leave traces that show whether they ran. The tests check which failures leave
 * everything unmarked and unuploaded, how an unconfirmed upload carries its file into the next
 * send, and that transfers started while the script runs are refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "EstacionDePrueba.h"
#include "Guiones.h"
#include "sync/Enviar.h"
#include "sync/Recibir.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

constexpr const char* kArchivo = "C:\\PEDIDOS_AUTO\\PEDIDOS.TXT";
constexpr const char* kSubir = "C:\\PEDIDOS_AUTO\\Subir.cmd";
// Exists after a send whose upload was not confirmed and is gone after a confirmed one.
constexpr const char* kMarca = "C:\\PEDIDOS_AUTO\\TOLVANE\\PEDIDOS.PENDIENTE";
constexpr const char* kNuevo = "C:\\PEDIDOS_AUTO\\TOLVANE\\PEDIDOS.NUEVO";

// A pending order that is not in the fixture, with one line.
std::string PedidoNuevo(int numero) {
  // Example: numero 1 gives '0002-00000001'; a two-digit numero would make the id one character
  // longer.
  const std::string id = "'0002-0000000" + std::to_string(numero) + "'";
  return "INSERT INTO MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, CUENTA, NOMBRE, IMPORTE) "
         "VALUES ('NP', " +
         id +
         ", 1, '2024-04-01 00:00:00', '2001', 'Nuevo', 1);\n"
         "INSERT INTO MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, SECUENCIA, TOTAL) "
         "VALUES ('NP', " +
         id + ", 'X', 1, 1);";
}

std::string LineaDePedidoNuevo(int numero) {
  const std::string id = "'0002-0000000" + std::to_string(numero) + "'";
  // The two CR LF lines expected in the file for PedidoNuevo(numero): quoted INSERTs into the
  // views with dates as yyyymmdd and space-padded codes.
  return "\"INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,FECHAESTFIN,CUENTA,NOMBRE,"
         "DOMICILIO,IDPROVINCIA,CODIGOPOSTAL,DOCUMENTOTIPO,DOCUMENTONUMERO,CONDICIONIVA,"
         "IDCOND_CPRA_VTA,CLASEPRECIO,IMPORTE,IMPORTE_S_IVA,PORCDESCUENTO1,IMPDESCUENTO1,"
         "IDVENDEDOR,"
         "IMPORTEINSUMOS,IMPORTEIVA,IMPORTEIVAREC,IMPORTEIMPUESTOSINTERNOS,IDLISTA,NETOGRAVADO,"
         "NETONOGRAVADO,IDDEPOSITO)  VALUES ('NP'," +
         id +
         ",1,'20240401','','2001','Nuevo','','"
         "    ','','    ','','    ','    ','',1,0,0,0,'    ',0,0,0,0,'',0,0,'   1')\"\r\n"
         "\"INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDARTICULO,DESCRIPCION,"
         "IDUNIDAD,CANTIDADUD,CANTIDAD,COSTO,IMPORTE,IMPORTE_S_IVA,IMPUESTOS,TOTAL,IDLISTA,"
         "CLASEPRECIO,TIPOLISTA,PORCDTO,IMPORTEDTO,ALICIVA,TOTALFINAL,IDCAJA,IDDEPOSITO,SECUENCIA) "
         " "
         "VALUES ('NP'," +
         id +
         ",'','                        X','','    ','','',0,0,0,0,1,'','',"
         "'',0,0,0,0,'    ','   1',1)\"\r\n";
}

class EnviarPrueba : public prueba::PruebaDeEstacion {
 protected:
  // Local gives the host file behind a test path.
  std::string Archivo() const { return prueba::LeerBytes(Local(kArchivo)); }
  bool Existe(const char* ruta) const { return std::filesystem::exists(Local(ruta)); }
  // An upload script that leaves a trace when it runs.
  void SubidaQueTermina(int codigo) {
    const std::string texto = std::to_string(codigo);
    // The given code is the script's only result; the line it appends is what Subio looks for.
    prueba::EscribirGuion(kSubir,
                          {.sh = "#!/bin/sh\necho subio >> subidas.txt\nexit " + texto + "\n",
                           .cmd = "@echo subio>> subidas.txt\n@exit /b " + texto + "\n"});
  }
  bool Subio() const { return Existe("C:\\PEDIDOS_AUTO\\subidas.txt"); }
};

#ifndef _WIN32  // the upload script reads the database with the host's sqlite3 shell
TEST_F(EnviarPrueba, EscribeElArchivoMarcaLosPedidosYSubeConTodoYaMarcado) {
  CargarPedidosDePrueba();
  const std::string base = ArchivoDeBase("ESTACION").string();
  // The upload script looks at the database itself: it must find the
  // orders marked and the file complete.
  prueba::EscribirGuion(kSubir,
                        "#!/bin/sh\n"
                        "sqlite3 '" +
                            base +
                            "' \"SELECT COUNT(*) FROM MV_CPTE WHERE "
                            "NROCOMPROBANTEASOCIADO = 'AUTO'\" > marcados.txt\n"
                            "mkdir -p ../CENTRAL && cp PEDIDOS.TXT ../CENTRAL/\n");

  ultimo = Enviar(sesion);

  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada) << ultimo.detalle;
  EXPECT_EQ(ultimo.detalle, "Se enviaron 3 pedidos con 4 renglones.");
  EXPECT_EQ(Archivo(), prueba::Fixture("PEDIDOS_esperado.TXT"));
  EXPECT_EQ(Pendientes(), 0);
  EXPECT_EQ(Marcados(), 5) << "three exported and the two that were passed on before";
  EXPECT_EQ(Contar("TC = 'FC' AND NROCOMPROBANTEASOCIADO IS NULL"), 1) << "only orders travel";
  // 5 here means every mark was committed before the script started.
  EXPECT_EQ(prueba::LeerBytes(Local("C:\\PEDIDOS_AUTO\\marcados.txt")), "5\n");
  EXPECT_EQ(prueba::LeerBytes(Local("C:\\CENTRAL\\PEDIDOS.TXT")), Archivo());
  // Both are gone after a confirmed upload.
  EXPECT_FALSE(Existe(kMarca));
  EXPECT_FALSE(Existe(kNuevo));
  EXPECT_TRUE(dialogos->mostrados.empty());
}
#endif

TEST_F(EnviarPrueba, SinPendientesNoTocaNadaPeroDejaLaCarpeta) {
  // The script is written and then removed; with no pending orders the send must still leave the
  // folder and write no file.
  SubidaQueTermina(0);
  std::filesystem::remove(Local(kSubir));
  ultimo = Enviar(sesion);
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kSinPendientes);
  EXPECT_TRUE(std::filesystem::is_directory(Local("C:\\PEDIDOS_AUTO")));
  EXPECT_FALSE(Existe(kArchivo));

  // A file from an earlier send stays untouched, and the script is not run.
  prueba::EscribirBytes(Local(kArchivo), "de un envío anterior\r\n");
  SubidaQueTermina(0);
  ultimo = Enviar(sesion);
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kSinPendientes);
  EXPECT_EQ(Archivo(), "de un envío anterior\r\n");
  EXPECT_FALSE(Subio());
}

TEST_F(EnviarPrueba, SiLaMarcaFallaNingunPedidoQuedaMarcadoYNoSeSube) {
  CargarPedidosDePrueba();
  // The third order cannot be marked; the first two were, inside the batch.
  Ejecutar(
      "CREATE TRIGGER no_marcar BEFORE UPDATE OF NROCOMPROBANTEASOCIADO ON MV_CPTE "
      "WHEN NEW.IDCOMPROBANTE = '0001-00000003' "
      "BEGIN SELECT RAISE(ABORT, 'el pedido 0001-00000003 está bloqueado'); END");
  SubidaQueTermina(0);

  ultimo = Enviar(sesion);

  // The third mark's failure undoes the first two, so all three orders stay pending.
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kErrorBaseDatos);
  EXPECT_TRUE(ultimo.mostrado);
  ASSERT_EQ(dialogos->mostrados.size(), 1u);
  EXPECT_NE(dialogos->mostrados[0].texto.find("bloqueado"), std::string::npos)
      << dialogos->mostrados[0].texto;
  EXPECT_EQ(dialogos->mostrados[0].estilo, msgbox::kSoloAceptar);
  EXPECT_EQ(dialogos->mostrados[0].titulo, plataforma.nombreProducto);
  EXPECT_EQ(Pendientes(), 3);
  EXPECT_FALSE(Subio());
  EXPECT_FALSE(Existe(kArchivo));
  EXPECT_FALSE(Existe(kNuevo));
  EXPECT_FALSE(Existe(kMarca));
}

TEST_F(EnviarPrueba, SinCarpetaOArchivoNoSeMarcaNadaNiSeSube) {
  static const struct {
    const char* nombre;
    const char* estorbo;  // a file or folder where the export needs the other
    bool esCarpeta;
  } casos[] = {
      {"la carpeta de envío es un archivo", "C:\\PEDIDOS_AUTO", false},
      {"el archivo nuevo no se puede abrir", kNuevo, true},
  };
  CargarPedidosDePrueba();
  for (const auto& caso : casos) {
    // Each case starts with no send folder; the orders stay pending between cases because nothing
    // is marked.
    std::filesystem::remove_all(Local("C:\\PEDIDOS_AUTO"));
    if (caso.esCarpeta) {
      // A folder at PEDIDOS.NUEVO's path makes the new file impossible to open while the folder
      // and script exist.
      std::filesystem::create_directories(Local(caso.estorbo));
      SubidaQueTermina(0);
    } else {
      // An empty file stands where the send folder should be.
      prueba::EscribirBytes(Local(caso.estorbo), "");
    }
    ultimo = Enviar(sesion);
    EXPECT_EQ(ultimo.estado, EstadoTransferencia::kErrorArchivo) << caso.nombre;
    EXPECT_EQ(Pendientes(), 3) << caso.nombre;
    // Checked only in the folder case, the one where a script was written.
    EXPECT_FALSE(caso.esCarpeta && Subio()) << caso.nombre;
    EXPECT_FALSE(caso.esCarpeta && Existe(kArchivo)) << caso.nombre;
  }
}

TEST_F(EnviarPrueba, UnaEstacionSinLasVistasOSinUnCampoNoEscribeNiMarcaNada) {
  static const struct {
    const char* nombre;
    const char* cambio;
  } casos[] = {
      {"sin la vista de cabeceras", "DROP VIEW V_MV_CPTE"},
      {"sin la vista de renglones", "DROP VIEW V_MV_CPTEINSUMOS"},
      {"la vista de cabeceras sin Nombre",
       "DROP VIEW V_MV_CPTE;\nCREATE VIEW V_MV_CPTE AS SELECT TC, IDCOMPROBANTE, CUENTA, "
       "NROCOMPROBANTEASOCIADO FROM MV_CPTE"},
  };
  int estacion = 0;
  for (const auto& caso : casos) {
    std::filesystem::remove_all(Local("C:\\PEDIDOS_AUTO"));
    // A new station per case, so a view dropped in one case is not missing in the next.
    Conectar("OTRA_ESTACION_" + std::to_string(++estacion));
    CargarPedidosDePrueba();
    Ejecutar(caso.cambio);
    SubidaQueTermina(0);
    ultimo = Enviar(sesion);
    EXPECT_EQ(ultimo.estado, EstadoTransferencia::kErrorBaseDatos) << caso.nombre;
    EXPECT_FALSE(ultimo.detalle.empty()) << caso.nombre;
    EXPECT_EQ(Pendientes(), 3) << caso.nombre;
    EXPECT_FALSE(Existe(kArchivo)) << caso.nombre;
    EXPECT_FALSE(Existe(kNuevo)) << caso.nombre;
    EXPECT_FALSE(Subio()) << caso.nombre;
  }
}

TEST_F(EnviarPrueba, UnArchivoCuyaSubidaNoSeConfirmoViajaConElSiguiente) {
  CargarPedidosDePrueba();
  const std::string esperado = prueba::Fixture("PEDIDOS_esperado.TXT");

  // Without Subir.cmd the file is written and the orders marked, but the mark stays because
  // nothing confirmed the upload.
  ultimo = Enviar(sesion);  // no upload script
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kScriptNoIniciado);
  EXPECT_NE(ultimo.detalle.find("Subir.cmd"), std::string::npos);
  EXPECT_EQ(Archivo(), esperado);
  EXPECT_EQ(Pendientes(), 0);
  EXPECT_TRUE(Existe(kMarca));

  Ejecutar(PedidoNuevo(1));
  SubidaQueTermina(1);
  ultimo = Enviar(sesion);
  // The failing script leaves the file unconfirmed, so the next order's lines are appended after
  // the earlier ones.
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kScriptFallido);
  EXPECT_NE(ultimo.detalle.find("código 1"), std::string::npos);
  EXPECT_EQ(Archivo(), esperado + LineaDePedidoNuevo(1));
  EXPECT_TRUE(Existe(kMarca));

  Ejecutar(PedidoNuevo(2));
  SubidaQueTermina(0);
  ultimo = Enviar(sesion);
  // A successful upload confirms the whole accumulated file and removes the mark.
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada);
  EXPECT_EQ(Archivo(), esperado + LineaDePedidoNuevo(1) + LineaDePedidoNuevo(2));
  EXPECT_FALSE(Existe(kMarca));

  // Confirmed: the next run starts the file afresh.
  Ejecutar(PedidoNuevo(3));
  ultimo = Enviar(sesion);
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada);
  // A file started afresh opens with a bare CR LF before the first order's lines.
  EXPECT_EQ(Archivo(), "\r\n" + LineaDePedidoNuevo(3));
}

// Clicks on both buttons while the upload script runs.
class EventosConClics final : public Eventos {
 public:
  // Procesar is the platform's event pump, called while the send waits for its script; each call
  // tries both transfers and records their states.
  explicit EventosConClics(Sesion& sesion) : sesion_(sesion) {}
  std::vector<EstadoTransferencia> vistos;
  void Procesar() override {
    vistos.push_back(Enviar(sesion_).estado);
    vistos.push_back(Recibir(sesion_).estado);
  }

 private:
  Sesion& sesion_;
};

TEST_F(EnviarPrueba, OtraTransferenciaMientrasSeEsperaLaSubidaSeRechaza) {
  CargarPedidosDePrueba();
  SubidaQueTermina(0);
  prueba::EscribirGuion(
      "C:\\RECIBIR\\PEDIDOS\\Descargar.cmd",
      {.sh = "#!/bin/sh\necho bajo > descargas.txt\n", .cmd = "@echo bajo> descargas.txt\n"});
  // Installed on the platform and applied to the session before the send, so the clicks happen
  // during it.
  auto clics = std::make_shared<EventosConClics>(sesion);
  plataforma.eventos = clics;
  PlataformaCambiada();

  ultimo = Enviar(sesion);

  ASSERT_FALSE(clics->vistos.empty());
  for (EstadoTransferencia estado : clics->vistos) {
    // Each nested attempt reports kEnCurso, because a transfer is already running.
    EXPECT_EQ(estado, EstadoTransferencia::kEnCurso);
  }
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada);
  // The download script never ran, so the nested Recibir was refused before starting it.
  EXPECT_FALSE(Existe("C:\\RECIBIR\\PEDIDOS\\descargas.txt"));
  EXPECT_EQ(Archivo(), prueba::Fixture("PEDIDOS_esperado.TXT"));
}

}  // namespace
}  // namespace tolvane

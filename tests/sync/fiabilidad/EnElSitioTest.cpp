// Where the station meets the site: the point of sale writing while an
// export runs, scripts that are slow, fail or outlive a killed run, and
// received files that arrive while another is being imported. Real programs,
// real scripts, real databases.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include "../EstacionDePrueba.h"
#include "../Guiones.h"
#include "Invariantes.h"
#include "ProgramaEnCurso.h"
#include "components/conexion/Enlace.h"
#include "components/sqlite/GeneradorEstacion.h"
#include "support/Programa.h"
#include "support/UnidadesDelSistema.h"

namespace tolvane {
namespace {

constexpr const char* kSubir = "C:\\PEDIDOS_AUTO\\Subir.cmd";
constexpr const char* kArchivoEnvio = "C:\\PEDIDOS_AUTO\\PEDIDOS.TXT";
constexpr const char* kDescargar = "C:\\RECIBIR\\PEDIDOS\\Descargar.cmd";
constexpr const char* kRecibido = "C:\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\PEDIDOS.TXT";
constexpr const char* kRechazados = "C:\\RECIBIR\\PEDIDOS\\RECHAZADOS";

std::string Envio(const std::string& base) {
  return "@Server=;@DbName=" + base + ";@Usuario=vendedor1;@ParametroAdicional=ENVIAR;";
}

std::string Recepcion(const std::string& base) {
  return "@Server=;@DbName=" + base + ";@Usuario=vendedor1;@ParametroAdicional=Recibir;";
}

class EnElSitio : public prueba::PruebaDeEstacion {
 protected:
  void SetUp() override {
    if (const std::string razon = prueba::UsarUnidadesDelSistema(plataforma); !razon.empty()) {
      GTEST_SKIP() << razon;
    }
    PruebaDeEstacion::SetUp();
  }

  // The download script that brings the file `nombre` of drive C:'s root as
  // the received file, then ends well or, with `falla`, with code 1.
  static void DescargaDe(const std::string& nombre, bool falla = false) {
    const std::string sh = "#!/bin/sh\nmkdir -p PEDIDOS_AUTO\ncp ../../" + nombre +
                           " PEDIDOS_AUTO/PEDIDOS.TXT\n" + (falla ? "exit 1\n" : "");
    const std::string cmd = "@echo off\nmkdir PEDIDOS_AUTO 2>nul\ncopy /y ..\\..\\" + nombre +
                            " PEDIDOS_AUTO\\PEDIDOS.TXT >nul\n" + (falla ? "exit /b 1\n" : "");
    prueba::EscribirGuion(kDescargar, {.sh = sh, .cmd = cmd});
  }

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

  // The transfer file of `cuantos` new orders of the station `origen`, with
  // `lineas` lines each, numbered from `primero`, as its export writes it.
  std::string ArchivoDe(const std::string& origen, int primero, int cuantos, int lineas) {
    Conectar(origen);
    GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                   {.pedidos = cuantos, .lineasPorPedido = lineas, .primerNumero = primero});
    sesion.Principal().conexion().Close();
    prueba::EscribirGuion(kSubir, prueba::kSaleCon0);
    prueba::ProgramaEnCurso envio(Raiz(), Datos());
    EXPECT_EQ(prueba::Ejecutar(envio, Envio(origen)), 0) << envio.Errores();
    return prueba::LeerBytes(Local(kArchivoEnvio));
  }

  std::map<ClavePedido, long> PedidosDe(const std::string& archivo) {
    prueba::EscribirBytes(carpeta.Ruta() / "pedidos.txt", archivo);
    return prueba::PedidosDeArchivo(carpeta.Ruta() / "pedidos.txt");
  }

  // The received files and their reasons set aside.
  std::vector<std::filesystem::path> Apartados() const {
    std::vector<std::filesystem::path> archivos;
    if (!std::filesystem::exists(Local(kRechazados))) return archivos;
    for (const auto& entrada : std::filesystem::directory_iterator(Local(kRechazados))) {
      archivos.push_back(entrada.path());
    }
    std::sort(archivos.begin(), archivos.end());
    return archivos;
  }

  // The orders and lines the station `base` holds.
  std::map<ClavePedido, long> EnEstacion(const std::string& base) {
    Conectar(base);
    std::map<ClavePedido, long> pedidos = prueba::RenglonesPorPedido(sesion.Principal());
    sesion.Principal().conexion().Close();
    return pedidos;
  }
};

#ifndef _WIN32  // the site's other program is the host's sqlite3 shell
// The point of sale adds a line to the first order while the export reads
// thousands of others. The line was added while the order was pending: it is
// in the file with its order, or the order is still pending; never marked
// without it.
TEST_F(EnElSitio, UnRenglonAgregadoDuranteElEnvioViajaOSuPedidoQuedaPendiente) {
  GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                 {.pedidos = 20000, .lineasPorPedido = 1});
  const std::string primero = "000100000001X";
  prueba::EscribirGuion(kSubir, prueba::kSaleCon0);
  sesion.Principal().conexion().Close();

  prueba::ProgramaEnCurso envio(Raiz(), Datos());
  envio.Iniciar(Envio("ESTACION"));
  ASSERT_TRUE(EsperarA(Local("C:\\PEDIDOS_AUTO\\TOLVANE\\PEDIDOS.NUEVO"), envio))
      << envio.Errores();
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
#endif

// A run killed while its script works leaves the script running; the next
// run of that folder waits for it instead of running its own script beside
// it (an upload overwriting a newer one, a download writing the file another
// run imports).
TEST_F(EnElSitio, UnScriptQueSobreviveASuEjecucionTieneLaCarpetaHastaTerminar) {
  GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                 {.pedidos = 3, .lineasPorPedido = 1});
  sesion.Principal().conexion().Close();
  static const struct {
    const char* guion;
    const char* carpeta;
    std::string (*parametros)(const std::string&);
    int codigoAlFinal;  // of the run after the script ended
  } casos[] = {
      {"C:\\PEDIDOS_AUTO\\Subir.cmd", "C:\\PEDIDOS_AUTO", Envio, 0},
      {"C:\\RECIBIR\\PEDIDOS\\Descargar.cmd", "C:\\RECIBIR\\PEDIDOS", Recepcion, 7},
  };
  for (const auto& caso : casos) {
    prueba::EscribirGuion(
        caso.guion,
        {.sh = "#!/bin/sh\necho empieza >> trazas.txt\ntouch corriendo\n"
               "while [ ! -f seguir ]; do sleep 0.05; done\n"
               "echo termina >> trazas.txt\nrm corriendo\n",
         .cmd = "@echo off\necho empieza>> trazas.txt\ntype nul > corriendo\n:esperar\n"
                "if exist seguir goto fin\nping -n 1 127.0.0.1 >nul\ngoto esperar\n:fin\n"
                "echo termina>> trazas.txt\ndel corriendo\n"});
    const auto trazas = [&] { return prueba::LeerBytes(Local(caso.carpeta) / "trazas.txt"); };
    {
      prueba::ProgramaEnCurso matado(Raiz(), Datos());
      matado.Iniciar(caso.parametros("ESTACION"));
      ASSERT_TRUE(EsperarA(Local(caso.carpeta) / "corriendo", matado)) << matado.Errores();
      ASSERT_TRUE(matado.Matar());
    }
    prueba::ProgramaEnCurso siguiente(Raiz(), Datos(), {{"TOLVANE_ESPERA_TRANSFERENCIA", "0"}});
    EXPECT_EQ(prueba::Ejecutar(siguiente, caso.parametros("ESTACION")), 10)
        << caso.guion << ": " << siguiente.Errores();
    const std::string empieza = std::string("empieza") + prueba::kFinDeLinea;
    const std::string termina = std::string("termina") + prueba::kFinDeLinea;
    EXPECT_EQ(trazas(), empieza) << caso.guion << ": a second script ran beside the first";

    prueba::EscribirBytes(Local(caso.carpeta) / "seguir", "");
    while (std::filesystem::exists(Local(caso.carpeta) / "corriendo")) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    prueba::ProgramaEnCurso despues(Raiz(), Datos());
    EXPECT_EQ(prueba::Ejecutar(despues, caso.parametros("ESTACION")), caso.codigoAlFinal)
        << caso.guion << ": " << despues.Errores();
    EXPECT_EQ(trazas(), empieza + termina + empieza + termina) << caso.guion;
  }
}

#ifndef _WIN32  // a POSIX background job watches the log's size; no cmd.exe twin yet
// A file that arrives while the import applies another is not the one the
// import deletes: it stays for the next run.
TEST_F(EnElSitio, UnArchivoQueLlegaDuranteLaImportacionQuedaParaLaSiguiente) {
  const std::string primero = ArchivoDe("ORIGEN", 1, 20000, 1);
  const std::string segundo = ArchivoDe("ORIGEN_2", 900001, 3, 2);
  prueba::EscribirBytes(Local("C:\\primero.txt"), primero);
  prueba::EscribirBytes(Local("C:\\segundo.txt"), segundo);
  Conectar("RECEPTORA");
  sesion.Principal().conexion().Close();
  // The second file comes once the import writes to the station's log.
  const std::string wal = ArchivoDeBase("RECEPTORA").string() + "-wal";
  prueba::EscribirGuion(
      kDescargar,
      "#!/bin/sh\nmkdir -p PEDIDOS_AUTO\ncp ../../primero.txt PEDIDOS_AUTO/PEDIDOS.TXT\n"
      "( i=0; while [ $(stat -c %s '" +
          wal +
          "' 2>/dev/null || echo 0) -lt 1000000 ] && [ $i -lt 3000 ]; do "
          "sleep 0.01; i=$((i+1)); done\n"
          "  cp ../../segundo.txt PEDIDOS_AUTO/.llega && "
          "mv PEDIDOS_AUTO/.llega PEDIDOS_AUTO/PEDIDOS.TXT; touch llego ) &\n");
  prueba::ProgramaEnCurso recepcion(Raiz(), Datos());
  EXPECT_EQ(prueba::Ejecutar(recepcion, Recepcion("RECEPTORA")), 0) << recepcion.Errores();
  while (!std::filesystem::exists(Local("C:\\RECIBIR\\PEDIDOS\\llego"))) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(std::filesystem::exists(Local(kRecibido))) << "the file that came was deleted";
  EXPECT_EQ(prueba::LeerBytes(Local(kRecibido)), segundo);

  prueba::EscribirGuion(kDescargar, prueba::kSaleCon0);
  EXPECT_EQ(prueba::Ejecutar(recepcion, Recepcion("RECEPTORA")), 0) << recepcion.Errores();
  std::map<ClavePedido, long> esperados = PedidosDe(primero);
  esperados.merge(PedidosDe(segundo));
  EXPECT_EQ(EnEstacion("RECEPTORA"), esperados);
}
#endif

// Copy tools that end a good copy with another code than 0 (robocopy: 1 to
// 7), and a download that fails half-way: half a file is never imported, it
// is set aside, and the complete file that comes next brings every line.
TEST_F(EnElSitio, LosCodigosDeExitoDeLosScriptsSeConfiguranYUnaDescargaFallidaNoSeImporta) {
  const std::string archivo = ArchivoDe("ORIGEN", 1, 2, 4);
  // Cut inside the second order: its header and one of its lines.
  std::size_t corte = 0;
  for (int linea = 0; linea < 8; ++linea) corte = archivo.find("\r\n", corte) + 2;
  prueba::EscribirBytes(Local("C:\\entero.txt"), archivo);
  prueba::EscribirBytes(Local("C:\\medio.txt"), archivo.substr(0, corte));
  Conectar("RECEPTORA");
  sesion.Principal().conexion().Close();

  DescargaDe("medio.txt", true);
  prueba::ProgramaEnCurso fallida(Raiz(), Datos());
  EXPECT_EQ(prueba::Ejecutar(fallida, Recepcion("RECEPTORA")), 9) << fallida.Errores();
  EXPECT_NE(fallida.Errores().find("código 1"), std::string::npos) << fallida.Errores();
  EXPECT_EQ(EnEstacion("RECEPTORA"), (std::map<ClavePedido, long>{}));
  EXPECT_FALSE(std::filesystem::exists(Local(kRecibido)));
  const std::vector<std::filesystem::path> apartados = Apartados();
  ASSERT_EQ(apartados.size(), 2u);
  EXPECT_EQ(prueba::LeerBytes(apartados[0]), archivo.substr(0, corte));
  EXPECT_NE(prueba::LeerBytes(apartados[1]).find("digo 1;"), std::string::npos);

  // The same code counted as success: the complete file goes in whole.
  DescargaDe("entero.txt", true);
  prueba::ProgramaEnCurso robocopy(Raiz(), Datos(), {{"TOLVANE_EXITO_DESCARGAR", "0-7"}});
  EXPECT_EQ(prueba::Ejecutar(robocopy, Recepcion("RECEPTORA")), 0) << robocopy.Errores();
  EXPECT_EQ(EnEstacion("RECEPTORA"), PedidosDe(archivo));

  // An upload that ends with 3 counts as done when the site says so.
  Conectar("ORIGEN");
  GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                 {.pedidos = 1, .lineasPorPedido = 1, .primerNumero = 50});
  sesion.Principal().conexion().Close();
  prueba::EscribirGuion(kSubir, {.sh = "#!/bin/sh\necho subio >> subidas.txt\nexit 3\n",
                                 .cmd = "@echo subio>> subidas.txt\n@exit /b 3\n"});
  prueba::ProgramaEnCurso subida(Raiz(), Datos(), {{"TOLVANE_EXITO_SUBIR", "0,2-3"}});
  EXPECT_EQ(prueba::Ejecutar(subida, Envio("ORIGEN")), 0) << subida.Errores();
  prueba::ProgramaEnCurso repetida(Raiz(), Datos(), {{"TOLVANE_EXITO_SUBIR", "0,2-3"}});
  EXPECT_EQ(prueba::Ejecutar(repetida, Envio("ORIGEN")), 0) << repetida.Errores();
  EXPECT_EQ(prueba::LeerBytes(Local("C:\\PEDIDOS_AUTO\\subidas.txt")),
            std::string("subio") + prueba::kFinDeLinea)
      << "the confirmed upload is not repeated";

  static const char* const invalidos[] = {"cero", "7-0", "0-", "1,,2", "0 7"};
  for (const char* valor : invalidos) {
    prueba::ProgramaEnCurso mal(Raiz(), Datos(), {{"TOLVANE_EXITO_DESCARGAR", valor}});
    EXPECT_EQ(prueba::Ejecutar(mal, Recepcion("RECEPTORA")), 2) << valor;
    EXPECT_NE(mal.Errores().find("TOLVANE_EXITO_DESCARGAR"), std::string::npos) << mal.Errores();
  }
}

// Two uploads joined in one file repeat orders; a file that completes an
// order the station holds in part brings the missing lines. Rows decide
// what is held: everything goes in once.
TEST_F(EnElSitio, UnArchivoConPedidosRepetidosOQueCompletaUnPedidoEntraUnaVez) {
  const std::string archivo = ArchivoDe("ORIGEN", 1, 3, 4);
  // The first order's header and one of its four lines are there already.
  std::size_t corte = 0;
  for (int linea = 0; linea < 3; ++linea) corte = archivo.find("\r\n", corte) + 2;
  prueba::EscribirBytes(Local("C:\\medio.txt"), archivo.substr(0, corte));
  prueba::EscribirBytes(Local("C:\\doble.txt"), archivo + archivo.substr(2) + "\r\n\r\n");
  Conectar("RECEPTORA");
  sesion.Principal().conexion().Close();
  static const char* const archivos[] = {"medio.txt", "doble.txt", "doble.txt"};
  for (const char* cual : archivos) {
    DescargaDe(cual);
    prueba::ProgramaEnCurso recepcion(Raiz(), Datos());
    EXPECT_EQ(prueba::Ejecutar(recepcion, Recepcion("RECEPTORA")), 0)
        << cual << ": " << recepcion.Errores();
  }
  EXPECT_EQ(EnEstacion("RECEPTORA"), PedidosDe(archivo));
  Conectar("RECEPTORA");
  EXPECT_EQ(Contar("1 = 1"), 3);
}

// An order the station's database refuses is set aside with its statements
// and the reason; the others go in, and the run says so with its own code.
TEST_F(EnElSitio, UnPedidoQueLaBaseRechazaSeApartaYLosDemasEntran) {
  const std::string archivo = ArchivoDe("ORIGEN", 1, 3, 2);
  prueba::EscribirBytes(Local("C:\\pedidos.txt"), archivo);
  Conectar("RECEPTORA");
  Ejecutar(
      "CREATE TRIGGER segundo_bloqueado BEFORE INSERT ON MV_CPTEINSUMOS WHEN "
      "NEW.IDCOMPROBANTE = '000100000002X' BEGIN SELECT RAISE(ABORT, 'artículo dado de baja'); "
      "END");
  sesion.Principal().conexion().Close();
  DescargaDe("pedidos.txt");
  prueba::ProgramaEnCurso recepcion(Raiz(), Datos());
  EXPECT_EQ(prueba::Ejecutar(recepcion, Recepcion("RECEPTORA")), 11) << recepcion.Errores();
  EXPECT_NE(recepcion.Errores().find("000100000002X"), std::string::npos) << recepcion.Errores();

  std::map<ClavePedido, long> esperados = PedidosDe(archivo);
  std::map<ClavePedido, long> rechazado;
  for (auto it = esperados.begin(); it != esperados.end();) {
    if (it->first.idComprobante == "000100000002X") {
      rechazado.insert(*it);
      it = esperados.erase(it);
    } else {
      ++it;
    }
  }
  EXPECT_EQ(EnEstacion("RECEPTORA"), esperados);
  EXPECT_FALSE(std::filesystem::exists(Local(kRecibido)));
  const std::vector<std::filesystem::path> apartados = Apartados();
  ASSERT_EQ(apartados.size(), 2u);
  EXPECT_EQ(prueba::PedidosDeArchivo(apartados[0]), rechazado);
  EXPECT_NE(prueba::LeerBytes(apartados[1]).find("dado de baja"), std::string::npos);

  // Once the cause is gone, the order set aside goes in as a received file.
  Conectar("RECEPTORA");
  Ejecutar("DROP TRIGGER segundo_bloqueado");
  sesion.Principal().conexion().Close();
  std::filesystem::copy_file(apartados[0], Local(kRecibido));
  prueba::EscribirGuion(kDescargar, prueba::kSaleCon0);
  EXPECT_EQ(prueba::Ejecutar(recepcion, Recepcion("RECEPTORA")), 0) << recepcion.Errores();
  EXPECT_EQ(EnEstacion("RECEPTORA"), PedidosDe(archivo));
}

// An order whose amount the file cannot carry stays pending and is named;
// the others travel. Two pending headers of one number carry its lines once.
TEST_F(EnElSitio, UnPedidoQueNoSePuedeEscribirQuedaPendienteYLosRenglonesVanUnaVez) {
  GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                 {.pedidos = 3, .lineasPorPedido = 2});
  Ejecutar("UPDATE MV_CPTE SET IMPORTE = 1e15 WHERE IDCOMPROBANTE = '000100000002X'");
  // Another account's header under the first number.
  Ejecutar(
      "INSERT INTO MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, CUENTA, NOMBRE, IMPORTE) "
      "VALUES ('NP', '000100000001X', 1, '2024-04-01 00:00:00', 'OTRA', 'Otra cuenta', 1)");
  sesion.Principal().conexion().Close();
  prueba::EscribirGuion(kSubir, prueba::kSaleCon0);

  // The preview names the same order, marks nothing and writes the file the
  // export then writes.
  const std::filesystem::path vista = carpeta.Ruta() / "vista.txt";
  std::filesystem::create_directories(carpeta.Ruta() / "vista");
  const prueba::Ejecucion previa = prueba::EjecutarPrograma(
      TOLVANE_PROGRAMA, {"-n", "--archivo", vista.string(), Envio("ESTACION")},
      {
#ifndef _WIN32
          {"PATH", "/usr/bin:/bin"},
#endif
          {"TOLVANE_RAIZ", Raiz().string()},
          {"TOLVANE_DATOS", Datos().string()}},
      carpeta.Ruta() / "vista");
  EXPECT_EQ(previa.codigo, 11) << previa.salida << previa.errores;
  EXPECT_NE((previa.salida + previa.errores).find("000100000002X"), std::string::npos)
      << previa.salida << previa.errores;
  Conectar("ESTACION");
  EXPECT_EQ(Pendientes(), 4);
  sesion.Principal().conexion().Close();

  prueba::ProgramaEnCurso envio(Raiz(), Datos());
  EXPECT_EQ(prueba::Ejecutar(envio, Envio("ESTACION")), 11) << envio.Errores();
  EXPECT_NE((envio.Salida() + envio.Errores()).find("000100000002X"), std::string::npos)
      << envio.Salida() << envio.Errores();
  EXPECT_NE((envio.Salida() + envio.Errores()).find("Desbordamiento"), std::string::npos);

  Conectar("ESTACION");
  EXPECT_EQ(Pendientes(), 1);
  EXPECT_EQ(Contar("IDCOMPROBANTE = '000100000002X' AND NROCOMPROBANTEASOCIADO IS NULL OR "
                   "IDCOMPROBANTE = '000100000002X' AND NROCOMPROBANTEASOCIADO = ''"),
            1);
  const std::string archivo = prueba::LeerBytes(Local(kArchivoEnvio));
  std::size_t renglones = 0;
  for (std::size_t pos = archivo.find("V_MV_CPTEINSUMOS"); pos != std::string::npos;
       pos = archivo.find("V_MV_CPTEINSUMOS", pos + 1)) {
    ++renglones;
  }
  EXPECT_EQ(renglones, 4u) << "two of the first number, once, and two of the third order";
  const std::map<ClavePedido, long> enArchivo = PedidosDe(archivo);
  EXPECT_EQ(enArchivo.size(), 3u);
  EXPECT_EQ(prueba::LeerBytes(vista), archivo);

  prueba::EscribirBytes(Local(kRecibido), archivo);
  prueba::EscribirGuion(kDescargar, prueba::kSaleCon0);
  Conectar("RECEPTORA");
  sesion.Principal().conexion().Close();
  prueba::ProgramaEnCurso recepcion(Raiz(), Datos());
  EXPECT_EQ(prueba::Ejecutar(recepcion, Recepcion("RECEPTORA")), 0) << recepcion.Errores();
  Conectar("RECEPTORA");
  EXPECT_EQ(Contar("1 = 1"), 3);
}

// The sample scripts as a site copies them: a station exports twice before
// the other imports, and the second upload does not overwrite the first.
TEST_F(EnElSitio, LosGuionesDeEjemploNoPierdenUnArchivo) {
  const std::filesystem::path muestras =
#ifdef _WIN32
      std::filesystem::path(TOLVANE_FIXTURES_DIR) / "../../examples/guiones";
#else
      std::filesystem::path(TOLVANE_FIXTURES_DIR) / "../../examples/guiones/posix";
#endif
  // With its drive: the scripts run on drive C:.
  const std::filesystem::path central = std::filesystem::absolute(carpeta.Ruta() / "central");
  std::filesystem::create_directories(central);
  const std::map<std::string, std::string> entorno = {{"CENTRAL", central.string()},
                                                      {"ESTACION", "A"}};
  std::filesystem::create_directories(Local("C:\\PEDIDOS_AUTO"));
  std::filesystem::create_directories(Local("C:\\RECIBIR\\PEDIDOS"));
  std::filesystem::copy_file(muestras / "Subir.cmd", Local(kSubir));
  std::filesystem::copy_file(muestras / "Descargar.cmd", Local(kDescargar));

  std::map<ClavePedido, long> enviados;
  for (const auto& [primero, cuantos] : {std::pair{1, 2}, std::pair{10, 5}}) {
    Conectar("ORIGEN");
    GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                   {.pedidos = cuantos, .lineasPorPedido = 2, .primerNumero = primero});
    sesion.Principal().conexion().Close();
    prueba::ProgramaEnCurso envio(Raiz(), Datos(), entorno);
    EXPECT_EQ(prueba::Ejecutar(envio, Envio("ORIGEN")), 0) << envio.Errores();
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(central),
                          std::filesystem::directory_iterator()),
            2);
  enviados = EnEstacion("ORIGEN");
  ASSERT_EQ(enviados.size(), 7u);

  Conectar("RECEPTORA");
  sesion.Principal().conexion().Close();
  prueba::ProgramaEnCurso recepcion(Raiz(), Datos(), entorno);
  EXPECT_EQ(prueba::Ejecutar(recepcion, Recepcion("RECEPTORA")), 0) << recepcion.Errores();
  EXPECT_EQ(EnEstacion("RECEPTORA"), enviados);
  EXPECT_TRUE(std::filesystem::is_empty(central)) << "what was joined is removed";
  EXPECT_FALSE(std::filesystem::exists(Local(kRecibido)));
}

// Two station databases on one machine share the export folder: the state
// of one's export is left alone by the other, which says so and does
// nothing; once the first is done, the second goes through. Between runs
// only the file and the script stand in the folder.
TEST_F(EnElSitio, DosBasesEnUnaCarpetaNoSeMezclan) {
  for (const auto& [base, primero] : {std::pair{"BASE_A", 1}, std::pair{"BASE_B", 100}}) {
    Conectar(base);
    GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                   {.pedidos = 3, .lineasPorPedido = 1, .primerNumero = primero});
    sesion.Principal().conexion().Close();
  }
  prueba::EscribirGuion(kSubir, prueba::kSaleCon1);
  prueba::ProgramaEnCurso programa(Raiz(), Datos());
  EXPECT_EQ(prueba::Ejecutar(programa, Envio("BASE_A")), 9) << programa.Errores();
  const std::string deA = prueba::LeerBytes(Local(kArchivoEnvio));

  EXPECT_EQ(prueba::Ejecutar(programa, Envio("BASE_B")), 6) << programa.Errores();
  EXPECT_NE(programa.Errores().find("BaseDeDatos=BASE_A"), std::string::npos) << programa.Errores();
  EXPECT_EQ(prueba::LeerBytes(Local(kArchivoEnvio)), deA);
  Conectar("BASE_B");
  EXPECT_EQ(Pendientes(), 3);
  sesion.Principal().conexion().Close();

  prueba::EscribirGuion(kSubir,
                        {.sh = "#!/bin/sh\nmkdir -p ../CENTRAL\ncp PEDIDOS.TXT ../CENTRAL/$$.TXT\n",
                         .cmd = prueba::kSubidaNumeradaCmd});
  EXPECT_EQ(prueba::Ejecutar(programa, Envio("BASE_A")), 0) << programa.Errores();
  EXPECT_EQ(prueba::Ejecutar(programa, Envio("BASE_B")), 0) << programa.Errores();
  std::set<std::string> enCarpeta;
  for (const auto& entrada : std::filesystem::directory_iterator(Local("C:\\PEDIDOS_AUTO"))) {
    enCarpeta.insert(entrada.path().filename().string());
  }
  EXPECT_EQ(enCarpeta, (std::set<std::string>{"PEDIDOS.TXT", "Subir.cmd", "TOLVANE"}));
  std::size_t cabeceras = 0;
  for (const auto& subido : prueba::ArchivosSubidos(Local("C:\\CENTRAL"))) {
    cabeceras += PedidosDe(prueba::LeerBytes(subido)).size();
  }
  EXPECT_EQ(cabeceras, 6u) << "each order uploaded once";
}

#ifndef _WIN32  // mkfifo; links as reparse points: tests/os
// A link or a pipe at a name of the transfer folders: the export neither
// writes through a link nor reads a file it points to, a pipe holds no run,
// and the import sets either aside unread. Each ends the run with code 6,
// naming it.
TEST_F(EnElSitio, UnEnlaceOUnaTuberiaEnLasCarpetasNoSeSigueNiDetieneLaTransferencia) {
  GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                 {.pedidos = 2, .lineasPorPedido = 1});
  sesion.Principal().conexion().Close();
  prueba::EscribirGuion(kSubir, prueba::kSaleCon1);
  prueba::ProgramaEnCurso programa(Raiz(), Datos());
  ASSERT_EQ(prueba::Ejecutar(programa, Envio("ESTACION")), 9) << programa.Errores();
  const std::string enviado = prueba::LeerBytes(Local(kArchivoEnvio));
  prueba::EscribirBytes(Local("C:\\secreto.txt"), "la clave de otro\r\n");
  std::filesystem::permissions(Local("C:\\secreto.txt"), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write);
  const std::filesystem::path nuevo = Local("C:\\PEDIDOS_AUTO\\TOLVANE\\PEDIDOS.NUEVO");
  const std::filesystem::path archivo = Local(kArchivoEnvio);

  static const struct {
    const char* caso;
    bool tuberia;
    bool enElArchivo;  // at PEDIDOS.TXT, else at PEDIDOS.NUEVO
  } casos[] = {
      {"enlace en PEDIDOS.NUEVO", false, false},
      {"tubería en PEDIDOS.NUEVO", true, false},
      {"enlace en PEDIDOS.TXT con su subida sin confirmar", false, true},
  };
  for (const auto& caso : casos) {
    Conectar("ESTACION");
    GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                   {.pedidos = 1, .lineasPorPedido = 1, .primerNumero = 50});
    sesion.Principal().conexion().Close();
    const std::filesystem::path donde = caso.enElArchivo ? archivo : nuevo;
    std::filesystem::remove(donde);
    if (caso.tuberia) {
      ASSERT_EQ(::mkfifo(donde.c_str(), 0600), 0);
    } else {
      std::filesystem::create_symlink(Local("C:\\secreto.txt"), donde);
    }
    EXPECT_EQ(prueba::Ejecutar(programa, Envio("ESTACION")), 6) << caso.caso;
    EXPECT_NE(programa.Errores().find(caso.enElArchivo ? "PEDIDOS.TXT" : "PEDIDOS.NUEVO"),
              std::string::npos)
        << caso.caso << ": " << programa.Errores();
    EXPECT_EQ(prueba::LeerBytes(Local("C:\\secreto.txt")), "la clave de otro\r\n") << caso.caso;
    Conectar("ESTACION");
    EXPECT_EQ(Pendientes(), 1) << caso.caso << ": nothing new was marked";
    sesion.Principal().conexion().Close();
    std::filesystem::remove(donde);
    if (caso.enElArchivo) prueba::EscribirBytes(archivo, enviado);
    Conectar("ESTACION");
    Ejecutar("DELETE FROM MV_CPTE WHERE IDCOMPROBANTE = '000100000050X'");
    Ejecutar("DELETE FROM MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '000100000050X'");
    sesion.Principal().conexion().Close();
  }
  for (const auto& entrada :
       std::filesystem::recursive_directory_iterator(Local("C:\\PEDIDOS_AUTO"))) {
    if (entrada.is_regular_file()) {
      EXPECT_EQ(prueba::LeerBytes(entrada.path()).find("la clave de otro"), std::string::npos)
          << entrada.path();
    }
  }

  // The import: a pipe and a link where the received file goes.
  Conectar("RECEPTORA");
  sesion.Principal().conexion().Close();
  prueba::EscribirGuion(kDescargar, prueba::kSaleCon0);
  for (const bool tuberia : {true, false}) {
    std::filesystem::create_directories(Local(kRecibido).parent_path());
    if (tuberia) {
      ASSERT_EQ(::mkfifo(Local(kRecibido).c_str(), 0600), 0);
    } else {
      std::filesystem::create_symlink(Local("C:\\secreto.txt"), Local(kRecibido));
    }
    EXPECT_EQ(prueba::Ejecutar(programa, Recepcion("RECEPTORA")), 6) << programa.Errores();
    EXPECT_NE(programa.Errores().find("PEDIDOS.TXT"), std::string::npos) << programa.Errores();
    EXPECT_NE(programa.Errores().find("RECHAZADOS"), std::string::npos) << programa.Errores();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Local(kRecibido))));
  }
  EXPECT_EQ(prueba::LeerBytes(Local("C:\\secreto.txt")), "la clave de otro\r\n");
  EXPECT_EQ(EnEstacion("RECEPTORA"), (std::map<ClavePedido, long>{}));
}
#endif

}  // namespace
}  // namespace tolvane

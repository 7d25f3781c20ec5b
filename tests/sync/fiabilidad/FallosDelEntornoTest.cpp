// What the station's surroundings do to a transfer: another program holds
// the database's write lock, or the upload script is killed. Nothing is
// marked or imported half-way, and the run after it finishes the job.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "../EstacionDePrueba.h"
#include "../Guiones.h"
#include "Invariantes.h"
#include "components/conexion/Enlace.h"
#include "components/sqlite/GeneradorEstacion.h"
#include "components/sqlite/MotorSqlite.h"
#include "support/FallosInyectados.h"
#include "support/Programa.h"
#include "sync/Enviar.h"
#include "sync/Recibir.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

// Drives sends and receives on a test station while its surroundings fail, then checks the
// database and folders with the Invariantes helpers. BloqueoDeOtroProceso keeps a sqlite3 shell
// open in a separate process inside an immediate transaction, so the library's connection meets a
// real lock held by someone else. The fixture makes waits instant, shortens the command time-out
// and installs an upload script that copies and a download script that does nothing. Each test
// first breaks a transfer, checks what it left behind, then removes the cause and runs the
// transfer again. kRecibido is where a downloaded file would land before Recibir reads it.
constexpr const char* kRecibido = "C:\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\PEDIDOS.TXT";

// The sqlite3 shell in its own process, holding the write lock of a
// database until told to let it go.
class BloqueoDeOtroProceso {
 public:
  // Returns once the shell has printed its marker, or after about ten seconds (1000 tries of 10
  // ms). Tests therefore check Tomado() instead of assuming the lock was taken.
  BloqueoDeOtroProceso(const std::filesystem::path& base, const std::filesystem::path& salida)
      : salida_(salida) {
    // The shell's output goes to the salida file, so this process can poll it for the marker.
    const std::string comando = "sqlite3 '" + base.string() + "' > '" + salida.string() + "'";
    shell_ = ::popen(comando.c_str(), "w");
    // The marker is printed only after the shell has run BEGIN IMMEDIATE, because the shell runs
    // its commands in order.
    std::fputs("BEGIN IMMEDIATE;\n.print bloqueada\n", shell_);
    // The pipe is buffered; without the flush the shell may not get the commands, and the wait
    // loop would run out.
    std::fflush(shell_);
    for (int i = 0; i < 1000 && prueba::LeerBytes(salida_).find("bloqueada") == std::string::npos;
         ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // Releasing in the destructor keeps a failed ASSERT from leaving the database locked for the
  // rest of the test.
  ~BloqueoDeOtroProceso() { Soltar(); }
  BloqueoDeOtroProceso(const BloqueoDeOtroProceso&) = delete;
  BloqueoDeOtroProceso& operator=(const BloqueoDeOtroProceso&) = delete;

  bool Tomado() const { return prueba::LeerBytes(salida_).find("bloqueada") != std::string::npos; }
  void Soltar() {
    // shell_ is cleared after the first call, so calling Soltar and then the destructor sends the
    // commands only once.
    if (shell_ == nullptr) return;
    // ROLLBACK leaves the database as it was; pclose waits for the shell to exit, so the lock is
    // gone when Soltar returns.
    std::fputs("ROLLBACK;\n.quit\n", shell_);
    ::pclose(shell_);
    shell_ = nullptr;
  }

 private:
  std::filesystem::path salida_;
  FILE* shell_ = nullptr;
};

class FallosDelEntorno : public prueba::PruebaDeEstacion {
 protected:
  void SetUp() override {
    PruebaDeEstacion::SetUp();
    plataforma.espera = std::make_shared<prueba::EsperaInstantanea>();
    PlataformaCambiada();
    // A locked database answers after a second rather than after the usual
    // thirty.
    sesion.Principal().conexion().CommandTimeout(1);
    SubidaQueCopia();
    // The download script only exits 0, so Recibir works on whatever file the test has put in
    // place.
    prueba::EscribirGuion("C:\\RECIBIR\\PEDIDOS\\Descargar.cmd", "#!/bin/sh\nexit 0\n");
  }
  static void SubidaQueCopia() {
    // Copies PEDIDOS.TXT into a CENTRAL folder beside the script's folder, named by a nanosecond
    // timestamp, so every successful upload adds a separate file.
    prueba::EscribirGuion("C:\\PEDIDOS_AUTO\\Subir.cmd",
                          "#!/bin/sh\nmkdir -p ../CENTRAL\ncp PEDIDOS.TXT ../CENTRAL/$(date "
                          "+%s%N).TXT\n");
  }
  bool Existe(const char* ruta) const { return std::filesystem::exists(Local(ruta)); }
  void TresPedidos() {
    // Three orders of two lines each; the tests below expect all three to stay pending after a
    // failure.
    GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                   {.pedidos = 3, .lineasPorPedido = 2});
  }
};

TEST_F(FallosDelEntorno, ConLaBaseBloqueadaPorOtroProcesoNadaQuedaAMedias) {
  TresPedidos();
  {
    // With the station locked, Enviar must stop before writing PEDIDOS.TXT, the LISTO marker or
    // any upload.
    BloqueoDeOtroProceso bloqueo(ArchivoDeBase("ESTACION"), carpeta.Ruta() / "shell.txt");
    ASSERT_TRUE(bloqueo.Tomado());
    ultimo = Enviar(sesion);
    EXPECT_EQ(ultimo.estado, EstadoTransferencia::kErrorBaseDatos) << ultimo.detalle;
    EXPECT_EQ(Pendientes(), 3);
    EXPECT_FALSE(Existe("C:\\PEDIDOS_AUTO\\PEDIDOS.TXT"));
    EXPECT_FALSE(Existe("C:\\PEDIDOS_AUTO\\TOLVANE\\PEDIDOS.LISTO"));
    EXPECT_FALSE(Existe("C:\\CENTRAL"));

    // Stands in for the download by placing the expected fixture where the received file is read.
    prueba::EscribirBytes(Local(kRecibido), prueba::Fixture("PEDIDOS_esperado.TXT"));
    Conectar("RECEPTORA");
    // Set again because Conectar has just opened another connection.
    sesion.Principal().conexion().CommandTimeout(1);
    BloqueoDeOtroProceso otro(ArchivoDeBase("RECEPTORA"), carpeta.Ruta() / "shell2.txt");
    ASSERT_TRUE(otro.Tomado());
    ultimo = Recibir(sesion);
    EXPECT_EQ(ultimo.estado, EstadoTransferencia::kErrorBaseDatos) << ultimo.detalle;
    // The received file is moved aside before the import fails, and the next Recibir picks it up
    // from there.
    EXPECT_TRUE(Existe("C:\\RECIBIR\\PEDIDOS\\TOLVANE\\PEDIDOS.IMPORTANDO"))
        << "the file taken waits for the next try";
    otro.Soltar();
    // No rows after the lock is gone means the failed import left nothing behind.
    EXPECT_EQ(Contar("1 = 1"), 0);

    ultimo = Recibir(sesion);
    EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada) << ultimo.detalle;
    EXPECT_EQ(Contar("1 = 1"), 3);
    Conectar("ESTACION");
  }
  // Both shells were released by their destructors at the brace, so this send meets no lock and
  // must finish.
  ultimo = Enviar(sesion);
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada) << ultimo.detalle;
  EXPECT_EQ(prueba::ProblemasTrasEnvioCompleto(sesion.Principal(), Local("C:\\PEDIDOS_AUTO"),
                                               Local("C:\\CENTRAL")),
            std::vector<std::string>{});
}

// The real program on a station another process keeps locked: it waits for
// the lock once, and says so once, with the connection's time-out number.
TEST_F(FallosDelEntorno, ElProgramaAnteLaBaseBloqueadaLoDiceUnaVezConSuNumero) {
  TresPedidos();
  {
    // TIMEOUT is set to 1 in the database created here, which the real program reads for its
    // settings, so it gives up after a second.
    Enlace estadisticas(sesion.Sistema(), MotoresReales());
    CrearEstacion(sesion.Sistema(), "KT_JWHLTTUEHPMD");
    estadisticas.BaseDeDatos = "KT_JWHLTTUEHPMD";
    ASSERT_TRUE(estadisticas.Conectar()) << estadisticas.UltimoError();
    estadisticas.Ejecutar(
        "INSERT INTO ta_configuracion (Clave, Valor, Grupo) VALUES ('TIMEOUT', '1', "
        "'BaseDeDatos')");
    ASSERT_EQ(estadisticas.conexion().Errors().Count(), 0);
    estadisticas.conexion().Close();
  }
  // TMPDIR points here, so the folder has to exist before the program starts.
  std::filesystem::create_directories(carpeta.Ruta() / "tmp");
  BloqueoDeOtroProceso bloqueo(ArchivoDeBase("ESTACION"), carpeta.Ruta() / "shell.txt");
  ASSERT_TRUE(bloqueo.Tomado());
  const prueba::Ejecucion envio = prueba::EjecutarPrograma(
      TOLVANE_PROGRAMA,
      {"@Server=;@DbName=ESTACION;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;"},
      {{"PATH", "/usr/bin:/bin"},
       {"HOME", carpeta.Ruta().string()},
       {"TOLVANE_RAIZ", (carpeta.Ruta() / "raiz").string()},
       {"TOLVANE_DATOS", (carpeta.Ruta() / "datos").string()},
       {"TMPDIR", (carpeta.Ruta() / "tmp").string()},
       {"QT_QPA_PLATFORM", "no-existe"}},
      carpeta.Ruta());
  // The program's exit code for this case; errors are printed on failure.
  EXPECT_EQ(envio.codigo, 5) << envio.errores;
  const std::size_t primera = envio.errores.find("Tiempo de espera agotado");
  ASSERT_NE(primera, std::string::npos) << envio.errores;
  // A second search starting after the first hit must find nothing, proving the message appears
  // exactly once.
  EXPECT_EQ(envio.errores.find("Tiempo de espera agotado", primera + 1), std::string::npos)
      << envio.errores;
  EXPECT_NE(envio.errores.find("-2147217871"), std::string::npos) << envio.errores;
  bloqueo.Soltar();
  EXPECT_EQ(Pendientes(), 3);
}

TEST_F(FallosDelEntorno, UnScriptDeSubidaMatadoNoConfirmaNadaYElSiguienteEnvioSube) {
  TresPedidos();
  // kill -9 $$ kills the script's own shell, so its exit status is 128 + 9 = 137.
  prueba::EscribirGuion("C:\\PEDIDOS_AUTO\\Subir.cmd", "#!/bin/sh\nkill -9 $$\n");
  ultimo = Enviar(sesion);
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kScriptFallido);
  EXPECT_NE(ultimo.detalle.find("código 137"), std::string::npos) << ultimo.detalle;
  // The written file is kept as pending for the next send rather than being discarded.
  EXPECT_TRUE(Existe("C:\\PEDIDOS_AUTO\\TOLVANE\\PEDIDOS.PENDIENTE"));
  // ProblemasDeEnvio accepts the local pending copy, because the upload never finished.
  EXPECT_EQ(
      prueba::ProblemasDeEnvio(sesion.Principal(), Local("C:\\PEDIDOS_AUTO"), Local("C:\\CENTRAL")),
      std::vector<std::string>{});

  // Restores the copying upload so the retry can complete.
  SubidaQueCopia();
  ultimo = Enviar(sesion);
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada) << ultimo.detalle;
  EXPECT_EQ(prueba::ProblemasTrasEnvioCompleto(sesion.Principal(), Local("C:\\PEDIDOS_AUTO"),
                                               Local("C:\\CENTRAL")),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace tolvane

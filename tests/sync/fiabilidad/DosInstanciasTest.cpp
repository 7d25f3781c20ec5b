// A scheduled run while an operator clicks, or two scheduled runs: one
// program at a time works in a transfer folder. The other waits for it a
// while, and otherwise does nothing and says so with its own exit code.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../EstacionDePrueba.h"
#include "../Guiones.h"
#include "Invariantes.h"
#include "ProgramaEnCurso.h"
#include "components/conexion/Enlace.h"
#include "components/sqlite/GeneradorEstacion.h"
#include "os/Cerrojo.h"
#include "support/FallosInyectados.h"
#include "support/UnidadesDelSistema.h"
#include "sync/CerrojoDeCarpeta.h"
#include "sync/Enviar.h"
#include "sync/Recibir.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

constexpr const char* kCerrojoEnvio = "C:\\PEDIDOS_AUTO\\TOLVANE\\tolvane.lck";
constexpr const char* kCerrojoRecepcion = "C:\\RECIBIR\\PEDIDOS\\TOLVANE\\tolvane.lck";
constexpr const char* kSubir = "C:\\PEDIDOS_AUTO\\Subir.cmd";
constexpr const char* kRecibido = "C:\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\PEDIDOS.TXT";

class DosInstancias : public prueba::PruebaDeEstacion {
 protected:
  void SetUp() override {
    if (const std::string razon = prueba::UsarUnidadesDelSistema(plataforma); !razon.empty()) {
      GTEST_SKIP() << razon;
    }
    PruebaDeEstacion::SetUp();
    // The instant wait lets a run that waits for a lock go on without real time passing;
    // PlataformaCambiada() follows, as it does after the events are swapped in the second test.
    plataforma.espera = std::make_shared<prueba::EsperaInstantanea>();
    PlataformaCambiada();
    std::filesystem::create_directories(Local("C:\\PEDIDOS_AUTO\\TOLVANE"));
    std::filesystem::create_directories(Local("C:\\RECIBIR\\PEDIDOS\\TOLVANE"));
    // Each script only appends a line to a log in its own folder. If subidas.txt or descargas.txt
    // exists afterwards, that script ran.
    prueba::EscribirGuion(kSubir, {.sh = "#!/bin/sh\necho subio >> subidas.txt\n",
                                   .cmd = "@echo subio>> subidas.txt\n"});
    prueba::EscribirGuion(
        "C:\\RECIBIR\\PEDIDOS\\Descargar.cmd",
        {.sh = "#!/bin/sh\necho bajo >> descargas.txt\n", .cmd = "@echo bajo>> descargas.txt\n"});
  }
};

TEST_F(DosInstancias, UnaCarpetaOcupadaNoSeTocaYLaTransferenciaLoDice) {
  // With a wait of 0, a run that finds the folder's lock taken gives up at once instead of
  // waiting.
  ambiente->variables["TOLVANE_ESPERA_TRANSFERENCIA"] = "0";
  CargarPedidosDePrueba();
  prueba::EscribirBytes(Local(kRecibido), prueba::Fixture("PEDIDOS_esperado.TXT"));
  // Each case pairs a lock with the transfer that must refuse to work under it, and with the
  // folder its message must name. The expected text for Recibir ends in a backslash, so the match
  // includes it.
  static const struct {
    const char* nombre;
    const char* cerrojo;
    ResultadoTransferencia (*transferencia)(Sesion&);
    const char* carpeta;
  } casos[] = {
      {"Enviar", kCerrojoEnvio, Enviar, "C:\\PEDIDOS_AUTO"},
      {"Recibir", kCerrojoRecepcion, Recibir, "C:\\RECIBIR\\PEDIDOS\\"},
  };
  for (const auto& caso : casos) {
    // The test takes the lock itself, standing in for the other program. It is destroyed at the
    // end of each pass, so the second case finds only its own lock taken.
    const std::optional<Cerrojo> otro = Cerrojo::Intentar(sesion.Sistema(), caso.cerrojo);
    ASSERT_TRUE(otro.has_value()) << caso.nombre;
    ultimo = caso.transferencia(sesion);
    // kEnCurso is the result expected when another holder has the folder, not a failure of the
    // transfer itself.
    EXPECT_EQ(ultimo.estado, EstadoTransferencia::kEnCurso) << caso.nombre;
    EXPECT_NE(ultimo.detalle.find(std::string("Otro programa está transfiriendo "
                                              "pedidos en ") +
                                  caso.carpeta),
              std::string::npos)
        << ultimo.detalle;
  }
  // None of the loaded test orders was marked as sent.
  EXPECT_EQ(Pendientes(), 3);
  // The files that the download script, the export and the upload script would leave behind are
  // all absent.
  for (const char* ruta :
       {"C:\\RECIBIR\\PEDIDOS\\descargas.txt", "C:\\PEDIDOS_AUTO\\PEDIDOS.TXT",
        "C:\\PEDIDOS_AUTO\\TOLVANE\\PEDIDOS.NUEVO", "C:\\PEDIDOS_AUTO\\TOLVANE\\PEDIDOS.LISTO",
        "C:\\PEDIDOS_AUTO\\subidas.txt"}) {
    EXPECT_FALSE(std::filesystem::exists(Local(ruta))) << ruta;
  }
  // The received file is byte for byte as written: Recibir neither imported it nor removed it.
  EXPECT_EQ(prueba::LeerBytes(Local(kRecibido)), prueba::Fixture("PEDIDOS_esperado.TXT"));
}

// Lets the other holder go after a few checks of the window's messages.
class OtroQueTermina final : public Eventos {
 public:
  // Taken by the test before Enviar runs; Procesar releases it.
  std::optional<Cerrojo> otro;
  int veces = 0;
  void Procesar() override {
    // Only the third call releases the lock; every later call just counts.
    if (++veces == 3) otro.reset();
  }
};

TEST_F(DosInstancias, LaSegundaEsperaALaPrimeraYLuegoHaceLoSuyo) {
  // With the instant wait, the number of Procesar calls, not the 60 seconds, decides when the lock
  // comes free.
  ambiente->variables["TOLVANE_ESPERA_TRANSFERENCIA"] = "60";
  CargarPedidosDePrueba();
  auto otroQueTermina = std::make_shared<OtroQueTermina>();
  otroQueTermina->otro = Cerrojo::Intentar(sesion.Sistema(), kCerrojoEnvio);
  ASSERT_TRUE(otroQueTermina->otro.has_value());
  plataforma.eventos = otroQueTermina;
  PlataformaCambiada();

  ultimo = Enviar(sesion);

  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada) << ultimo.detalle;
  // The count shows that the window's messages went on being processed while the run waited.
  EXPECT_GE(otroQueTermina->veces, 3) << "it waited, keeping the window alive";
  EXPECT_EQ(Pendientes(), 0);
}

TEST_F(DosInstancias, LaEsperaSeLeeDelEntorno) {
  // An unset, empty, negative, non-numeric or overflowing value falls back to 60 seconds. Spaces
  // around a number are accepted, so " 5 " gives 5.
  static const struct {
    const char* valor;  // nullptr: not set
    int segundos;
  } casos[] = {{nullptr, 60}, {"0", 0},   {"15", 15},   {" 5 ", 5},
               {"", 60},      {"-1", 60}, {"diez", 60}, {"99999999999", 60}};
  for (const auto& caso : casos) {
    // Erasing the variable first keeps an earlier case's value from carrying over into the unset
    // case.
    ambiente->variables.erase("TOLVANE_ESPERA_TRANSFERENCIA");
    if (caso.valor != nullptr) ambiente->variables["TOLVANE_ESPERA_TRANSFERENCIA"] = caso.valor;
    EXPECT_EQ(EsperaPorCerrojo(sesion.Sistema()), caso.segundos)
        << (caso.valor ? caso.valor : "(sin valor)");
  }
}

// Two real programs on one station: the first holds the export folder
// while its upload script waits to be told to go on.
TEST_F(DosInstancias, DosProgramasEnLaMismaCarpetaNoSeMezclan) {
  // 5 orders with 2 lines each make the 10 lines named in the first program's output.
  GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                 {.pedidos = 5, .lineasPorPedido = 2});
  // The script creates "subiendo", then polls for "seguir" before uploading. This keeps the first
  // run inside its upload step, holding the folder. In the cmd version, ping serves as the short
  // pause.
  const std::string subidaCmd =
      "@echo off\ntype nul > subiendo\n:esperar\nif exist seguir goto subir\n"
      "ping -n 1 127.0.0.1 >nul\ngoto esperar\n:subir\n" +
      std::string(prueba::kSubidaNumeradaCmd);
  prueba::EscribirGuion(
      kSubir, {.sh = "#!/bin/sh\ntouch subiendo\nwhile [ ! -f seguir ]; do sleep 0.05; done\n"
                     "mkdir -p ../CENTRAL\ncp PEDIDOS.TXT ../CENTRAL/.s.$$\n"
                     "mv ../CENTRAL/.s.$$ ../CENTRAL/$(date +%s%N).TXT\n",
               .cmd = subidaCmd});
  sesion.Principal().conexion().Close();
  const auto raiz = carpeta.Ruta() / "raiz";
  const auto datos = carpeta.Ruta() / "datos";
  const std::string enviar =
      "@Server=;@DbName=ESTACION;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;";

  prueba::ProgramaEnCurso primero(raiz, datos);
  primero.Iniciar(enviar);
  // Polls for up to 600 × 50 ms = 30 s. It fails early if the first program ended without reaching
  // its script.
  for (int i = 0; i < 600 && !std::filesystem::exists(Local("C:\\PEDIDOS_AUTO\\subiendo")); ++i) {
    ASSERT_FALSE(primero.Termino()) << primero.Errores();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(std::filesystem::exists(Local("C:\\PEDIDOS_AUTO\\subiendo")));

  // With a wait of 0, the second program exits with code 10 and names the busy folder.
  prueba::ProgramaEnCurso impaciente(raiz, datos, {{"TOLVANE_ESPERA_TRANSFERENCIA", "0"}});
  EXPECT_EQ(prueba::Ejecutar(impaciente, enviar), 10) << impaciente.Errores();
  EXPECT_NE(impaciente.Errores().find("Otro programa está transfiriendo pedidos en "
                                      "C:\\PEDIDOS_AUTO"),
            std::string::npos)
      << impaciente.Errores();

  // New orders for the one that waits; the first one's are marked already.
  Conectar("ESTACION");
  GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                 {.pedidos = 3, .lineasPorPedido = 1, .primerNumero = 100});
  sesion.Principal().conexion().Close();
  // Started before "seguir" is written, so it is already waiting on the lock when the first
  // program resumes.
  prueba::ProgramaEnCurso paciente(raiz, datos, {{"TOLVANE_ESPERA_TRANSFERENCIA", "120"}});
  paciente.Iniciar(enviar);
  prueba::EscribirBytes(Local("C:\\PEDIDOS_AUTO\\seguir"), "");
  EXPECT_EQ(primero.Esperar(), 0) << primero.Errores();
  EXPECT_EQ(paciente.Esperar(), 0) << paciente.Errores();
  EXPECT_EQ(primero.Salida(),
            std::string("tolvane: Se enviaron 5 pedidos con 10 renglones.") + prueba::kFinDeLinea);
  // 3 orders × 1 line: only the new orders, since the first program marked its own.
  EXPECT_EQ(paciente.Salida(),
            std::string("tolvane: Se enviaron 3 pedidos con 3 renglones.") + prueba::kFinDeLinea);

  Conectar("ESTACION");
  EXPECT_EQ(prueba::ProblemasTrasEnvioCompleto(sesion.Principal(), Local("C:\\PEDIDOS_AUTO"),
                                               Local("C:\\CENTRAL")),
            std::vector<std::string>{});
  // Counts how often each order appears across all uploaded files. 5 + 3 gives 8 distinct orders,
  // each expected exactly once.
  std::map<ClavePedido, int> subidas;
  for (const auto& subido : prueba::ArchivosSubidos(Local("C:\\CENTRAL"))) {
    for (const auto& [clave, renglones] : prueba::PedidosDeArchivo(subido)) ++subidas[clave];
  }
  EXPECT_EQ(subidas.size(), 8u);
  for (const auto& [clave, veces] : subidas) EXPECT_EQ(veces, 1) << prueba::Nombre(clave);
}

}  // namespace
}  // namespace tolvane

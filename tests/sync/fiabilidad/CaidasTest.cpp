// The real program killed with SIGKILL at random moments of an export or an
// import, again and again, also while its upload or download script runs
// (the script outlives it and keeps the folder); after each kill the state
// on disk and in the databases is one that the next run finishes, that next
// run does, and every order and line arrives exactly once. Killed while
// `estado` or a preview (-n) runs, it leaves everything as it was.
//
// TOLVANE_CAIDAS sets how many kills the export test tries (default 120, a
// few seconds; the import test tries half as many, the look a quarter) and
// TOLVANE_CAIDAS_SEMILLA the random sequence; tools/caidas.sh runs many more.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "../EstacionDePrueba.h"
#include "../Guiones.h"
#include "Invariantes.h"
#include "ProgramaEnCurso.h"
#include "app/programa/Bitacora.h"
#include "components/conexion/Enlace.h"
#include "components/sqlite/GeneradorEstacion.h"
#include "components/sqlite/MotorSqlite.h"
#include "support/FallosInyectados.h"
#include "support/UnidadesDelSistema.h"
#include "sync/Enviar.h"
#include "sync/Recibir.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

using Reloj = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kCarpetaEnvio = "C:\\PEDIDOS_AUTO";
constexpr const char* kCentral = "C:\\CENTRAL";
constexpr const char* kRecibido = "C:\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\PEDIDOS.TXT";
// The received file once an import has taken it.
constexpr const char* kReclamado = "C:\\RECIBIR\\PEDIDOS\\TOLVANE\\PEDIDOS.IMPORTANDO";
// Says when it starts, so that the kills can aim at the program's work
// before it; then takes a while, as an upload over the network does, so
// that kills also land while it runs, and puts each upload whole into a
// file of its own.
// (cmd.exe has no sleep: a ping to this machine stands in for it.)
const std::string kSubidaCmd =
    "@echo off\ntype nul > ..\\empieza-subida\n"
    "ping -n 1 127.0.0.1 >nul\n" +
    std::string(prueba::kSubidaNumeradaCmd);
const prueba::Guion kSubida = {.sh =
                                   "#!/bin/sh\ntouch ../empieza-subida\nmkdir -p ../CENTRAL\n"
                                   "cp PEDIDOS.TXT ../CENTRAL/.s.$$\nsleep 0.05\n"
                                   "mv ../CENTRAL/.s.$$ ../CENTRAL/$(date +%s%N).$$.TXT\n",
                               .cmd = kSubidaCmd};
const prueba::Guion kDescarga = {
    .sh = "#!/bin/sh\ntouch ../../empieza-descarga\nsleep 0.05\n",
    .cmd = "@echo off\ntype nul > ..\\..\\empieza-descarga\nping -n 1 127.0.0.1 >nul\n"};
constexpr milliseconds kDuracionDeScript{50};

std::string Envio(const std::string& base) {
  return "@Server=;@DbName=" + base + ";@Usuario=vendedor1;@ParametroAdicional=ENVIAR;";
}

std::string Recepcion(const std::string& base) {
  return "@Server=;@DbName=" + base + ";@Usuario=vendedor1;@ParametroAdicional=Recibir;";
}

int Numero(const char* variable, int porDefecto) {
  const char* valor = std::getenv(variable);
  return valor != nullptr && *valor != '\0' ? std::atoi(valor) : porDefecto;
}

class Caidas : public prueba::PruebaDeEstacion {
 protected:
  void SetUp() override {
    if (const std::string razon = prueba::UsarUnidadesDelSistema(plataforma); !razon.empty()) {
      GTEST_SKIP() << razon;
    }
    plataforma.espera = std::make_shared<prueba::EsperaInstantanea>();
    PlataformaCambiada();
    semilla_ = static_cast<unsigned>(Numero("TOLVANE_CAIDAS_SEMILLA", 20240305));
    azar_.seed(semilla_);
    Conectar(estacion_);
    prueba::EscribirGuion("C:\\PEDIDOS_AUTO\\Subir.cmd", kSubida);
    prueba::EscribirGuion("C:\\RECIBIR\\PEDIDOS\\Descargar.cmd", kDescarga);
  }

  void AgregarPedidos(int cuantos) {
    Conectar(estacion_);
    GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                   {.pedidos = cuantos,
                    .lineasPorPedido = 3,
                    .semilla = azar_(),
                    .primerNumero = siguienteNumero_});
    siguienteNumero_ += cuantos;
    Cerrar();
  }

  void Cerrar() {
    if (sesion.Principal().conexion().Abierta()) sesion.Principal().conexion().Close();
  }

  struct Tiempos {
    milliseconds hastaLaMarca;
    milliseconds total;
  };

  // How long after its start a run that goes through reaches `marca` (a
  // file its script touches), and how long it takes in all.
  Tiempos Medir(const std::string& parametros, const std::filesystem::path& marca) {
    std::filesystem::remove(marca);
    prueba::ProgramaEnCurso programa(Raiz(), Datos());
    const auto inicio = Reloj::now();
    const auto hastaAhora = [&] {
      return std::chrono::duration_cast<milliseconds>(Reloj::now() - inicio);
    };
    programa.Iniciar(parametros);
    while (!std::filesystem::exists(marca) && !programa.Termino()) {
      std::this_thread::sleep_for(milliseconds(1));
    }
    const milliseconds hastaLaMarca = hastaAhora();
    EXPECT_EQ(programa.Esperar(), 0) << programa.Errores();
    return {hastaLaMarca, hastaAhora()};
  }

  // Starts the program and kills it after `demora`; true when it was still
  // running, so that the kill really cut it.
  bool MatarA(const std::string& parametros, milliseconds demora) {
    prueba::ProgramaEnCurso programa(Raiz(), Datos());
    programa.Iniciar(parametros);
    std::this_thread::sleep_for(demora);
    return programa.Matar();
  }

  int Completar(const std::string& parametros, std::string& mensajes) {
    prueba::ProgramaEnCurso programa(Raiz(), Datos());
    const int codigo = prueba::Ejecutar(programa, parametros);
    mensajes = programa.Salida() + programa.Errores();
    if (codigo == 0) ++completadas_;
    return codigo;
  }

  // The run journal after all the kills: every whole line is a run (a run
  // killed while writing may leave only a last line without its end), and
  // every run that went through is there.
  void ComprobarBitacora(const std::string& operacion) const {
    const std::string texto = prueba::LeerBytes(Datos() / "tolvane.jsonl");
    int buenas = 0;
    std::size_t inicio = 0;
    for (std::size_t fin = texto.find('\n'); fin != std::string::npos;
         inicio = fin + 1, fin = texto.find('\n', inicio)) {
      const std::string linea = texto.substr(inicio, fin - inicio);
      const std::optional<RegistroDeEjecucion> registro = RegistroDeLinea(linea);
      EXPECT_TRUE(registro) << linea;
      if (registro && registro->operacion == operacion && registro->codigo == 0) ++buenas;
    }
    EXPECT_GE(buenas, completadas_);
  }

  milliseconds Azar(milliseconds hasta) {
    return milliseconds(std::uniform_int_distribution<milliseconds::rep>(0, hasta.count())(azar_));
  }

  std::filesystem::path Raiz() const { return carpeta.Ruta() / "raiz"; }
  std::filesystem::path Datos() const { return carpeta.Ruta() / "datos"; }

  // Every upload of the station, imported in order on another one, brings
  // every order once.
  void ComprobarLlegada() {
    Conectar(estacion_);
    const std::map<ClavePedido, long> enviados = prueba::RenglonesPorPedido(sesion.Principal());
    Conectar(estacion_ + "_RECEPTORA");
    for (const auto& subido : prueba::ArchivosSubidos(Local(kCentral))) {
      prueba::EscribirBytes(Local(kRecibido), prueba::LeerBytes(subido));
      ultimo = Recibir(sesion);
      EXPECT_FALSE(ultimo.Fallo()) << ultimo.detalle;
    }
    EXPECT_EQ(prueba::EnLineas(prueba::ProblemasDeRecepcion(sesion.Principal(), enviados)), "")
        << estacion_;
    Cerrar();
  }

  static constexpr int kCaidasPorEstacion = 40;
  unsigned semilla_ = 0;
  int completadas_ = 0;
  std::mt19937 azar_;
  std::string estacion_ = "ESTACION";
  int siguienteNumero_ = 1;
};

TEST_F(Caidas, UnEnvioMatadoEnCualquierMomentoNoPierdeNiRepitePedidos) {
  AgregarPedidos(30);
  // The program's own work comes before the upload script starts; most
  // kills aim there, the rest anywhere up to the end of the run.
  const Tiempos tiempos = Medir(Envio(estacion_), Local("C:\\empieza-subida"));
  const milliseconds trabajo = tiempos.hastaLaMarca;
  const int caidas = Numero("TOLVANE_CAIDAS", 120);
  int cortadas = 0;
  for (int i = 0; i < caidas; ++i) {
    // A station of its own every few kills, so that a long run does not
    // check ever larger files.
    if (i % kCaidasPorEstacion == 0 && i > 0) {
      ComprobarLlegada();
      estacion_ = "ESTACION_" + std::to_string(i);
      std::filesystem::remove_all(Local(kCentral));
      std::filesystem::remove_all(Local(kCarpetaEnvio));
      prueba::EscribirGuion("C:\\PEDIDOS_AUTO\\Subir.cmd", kSubida);
    }
    AgregarPedidos(std::uniform_int_distribution<int>(0, 40)(azar_));
    // Every fourth kill anywhere, every fourth while the upload script runs
    // (it keeps the folder after the kill, and the next run waits for it).
    const milliseconds demora = i % 4 == 3   ? Azar(tiempos.total)
                                : i % 4 == 2 ? trabajo + Azar(kDuracionDeScript)
                                             : Azar(trabajo + trabajo / 4);
    const std::string donde = "caída " + std::to_string(i + 1) + " a los " +
                              std::to_string(demora.count()) + " ms (semilla " +
                              std::to_string(semilla_) + ")";
    if (MatarA(Envio(estacion_), demora)) ++cortadas;

    Conectar(estacion_);
    EXPECT_EQ(prueba::EnLineas(prueba::ProblemasDeEnvio(sesion.Principal(), Local(kCarpetaEnvio),
                                                        Local(kCentral))),
              "")
        << "tras la " << donde;
    Cerrar();

    std::string mensajes;
    EXPECT_EQ(Completar(Envio(estacion_), mensajes), 0) << donde << ": " << mensajes;
    Conectar(estacion_);
    EXPECT_EQ(prueba::EnLineas(prueba::ProblemasTrasEnvioCompleto(
                  sesion.Principal(), Local(kCarpetaEnvio), Local(kCentral))),
              "")
        << "tras el envío siguiente a la " << donde;
    Cerrar();
  }
  ComprobarLlegada();
  ComprobarBitacora("enviar");
  std::cout << "[ fiabilidad ] Enviar: " << cortadas << " de " << caidas
            << " caídas cortaron al programa (semilla " << semilla_ << ")\n";
}

TEST_F(Caidas, UnaImportacionMatadaEnCualquierMomentoEntraEnteraYUnaVez) {
  // The central site's files: uploads that were not confirmed repeat their
  // orders in the next file.
  std::vector<std::string> archivos;
  for (int i = 0; i < 4; ++i) {
    AgregarPedidos(100);
    Conectar(estacion_);
    prueba::EscribirGuion("C:\\PEDIDOS_AUTO\\Subir.cmd", i % 2 == 0 ? "exit 1\n" : "exit 0\n");
    ultimo = Enviar(sesion);
    archivos.push_back(prueba::LeerBytes(Local("C:\\PEDIDOS_AUTO\\PEDIDOS.TXT")));
  }
  const std::map<ClavePedido, long> todos = prueba::RenglonesPorPedido(sesion.Principal());
  Cerrar();

  // The kills aim at the import, which runs once the download script has
  // ended: timed on the largest file into an empty station.
  prueba::EscribirBytes(Local(kRecibido), archivos[1]);
  CrearEstacion(Os(), "MEDIDA");
  const Tiempos tiempos = Medir(Recepcion("MEDIDA"), Local("C:\\empieza-descarga"));
  const milliseconds desde = tiempos.hastaLaMarca;
  const milliseconds ventana = tiempos.total - desde;
  const int caidas = Numero("TOLVANE_CAIDAS", 120) / 2;
  int cortadas = 0;
  std::string receptora;
  std::map<ClavePedido, long> esperados;
  for (int i = 0; i < caidas; ++i) {
    // The files one after another into a station, then into a fresh one.
    const std::size_t cual = static_cast<std::size_t>(i) % archivos.size();
    if (cual == 0) {
      receptora = "RECEPTORA_" + std::to_string(i);
      CrearEstacion(Os(), receptora);
      esperados.clear();
    }
    prueba::EscribirBytes(Local(kRecibido), archivos[cual]);
    for (const auto& [clave, renglones] : prueba::PedidosDeArchivo(Local(kRecibido))) {
      esperados[clave] = todos.at(clave);
    }
    // Every third kill while the download script runs, the others while
    // the file is imported.
    const milliseconds demora =
        i % 3 == 0 ? desde + Azar(kDuracionDeScript) : desde + kDuracionDeScript + Azar(ventana);
    const std::string donde = "caída " + std::to_string(i + 1) + " a los " +
                              std::to_string(demora.count()) + " ms (semilla " +
                              std::to_string(semilla_) + ")";
    Conectar(receptora);
    const std::map<ClavePedido, long> antes = prueba::RenglonesPorPedido(sesion.Principal());
    Cerrar();
    if (MatarA(Recepcion(receptora), demora)) ++cortadas;

    Conectar(receptora);
    const std::map<ClavePedido, long> despues = prueba::RenglonesPorPedido(sesion.Principal());
    const bool entero = prueba::ProblemasDeRecepcion(sesion.Principal(), esperados).empty();
    EXPECT_TRUE(entero || despues == antes) << "importación a medias tras la " << donde;
    const auto queda = [&] {
      return std::filesystem::exists(Local(kRecibido)) ||
             std::filesystem::exists(Local(kReclamado));
    };
    EXPECT_TRUE(entero || queda()) << "se borró sin importarse tras la " << donde;
    Cerrar();

    std::string mensajes;
    if (queda()) {
      EXPECT_EQ(Completar(Recepcion(receptora), mensajes), 0) << donde << ": " << mensajes;
    }
    EXPECT_FALSE(queda()) << donde;
    Conectar(receptora);
    EXPECT_EQ(prueba::EnLineas(prueba::ProblemasDeRecepcion(sesion.Principal(), esperados)), "")
        << "tras la " << donde;
    Cerrar();
  }
  ComprobarBitacora("recibir");
  std::cout << "[ fiabilidad ] Recibir: " << cortadas << " de " << caidas
            << " caídas cortaron al programa (semilla " << semilla_ << ")\n";
}

// Every file of `carpetas` (the transfer folders and the data folder), by
// name, but the journal, which every preview adds to; without the database's -wal and -shm
// when `sinRegistro` (what SQLite leaves of a writing connection killed).
std::map<std::string, std::string> Archivos(const std::vector<std::filesystem::path>& carpetas,
                                            bool sinRegistro) {
  std::map<std::string, std::string> archivos;
  for (const std::filesystem::path& carpeta : carpetas) {
    for (const auto& entrada : std::filesystem::recursive_directory_iterator(carpeta)) {
      const std::string nombre = entrada.path().filename().string();
      if (!entrada.is_regular_file() || nombre.starts_with("tolvane.jsonl") ||
          (sinRegistro && (nombre.ends_with("-wal") || nombre.ends_with("-shm")))) {
        continue;
      }
      archivos[entrada.path().string()] = prueba::LeerBytes(entrada.path());
    }
  }
  return archivos;
}

// What estado says of the station, but its last runs.
std::string LoQueDice(const std::string& json) {
  nlohmann::json estado = nlohmann::json::parse(json);
  estado.erase("ultimas");
  return estado.dump();
}

TEST_F(Caidas, UnEstadoOUnaVistaPreviaMatadosNoCambianNada) {
  // A station with everything they look at: orders pending, an upload not
  // confirmed, a received file waiting and one set aside.
  AgregarPedidos(300);
  Conectar(estacion_);
  prueba::EscribirGuion("C:\\PEDIDOS_AUTO\\Subir.cmd", "exit 1\n");
  ultimo = Enviar(sesion);
  ASSERT_EQ(ultimo.estado, EstadoTransferencia::kScriptFallido) << ultimo.detalle;
  Cerrar();
  AgregarPedidos(300);
  const std::string enviado = prueba::LeerBytes(Local("C:\\PEDIDOS_AUTO\\PEDIDOS.TXT"));
  prueba::EscribirBytes(Local(kRecibido), enviado);
  prueba::EscribirBytes(Local("C:\\RECIBIR\\PEDIDOS\\RECHAZADOS\\PEDIDOS_1.TXT"), enviado);
  const std::string estacion = "@Server=;@DbName=" + estacion_ + ";@Usuario=vendedor1;";
  const std::vector<std::vector<std::string>> miradas = {
      {"estado", "--json", estacion},
      {"-n", Envio(estacion_)},
      {"-n", Recepcion(estacion_)},
  };
  const std::vector<std::filesystem::path> carpetas = {Local("C:\\PEDIDOS_AUTO"),
                                                       Local("C:\\RECIBIR"), Datos()};
  // How long each takes, and what estado says.
  std::vector<milliseconds> duraciones;
  std::string dicho;
  for (const auto& mirada : miradas) {
    prueba::ProgramaEnCurso programa(Raiz(), Datos());
    const auto inicio = Reloj::now();
    programa.Iniciar(mirada);
    const int codigo = programa.Esperar();
    duraciones.push_back(std::chrono::duration_cast<milliseconds>(Reloj::now() - inicio));
    EXPECT_NE(codigo, 1) << mirada.front() << ": " << programa.Errores();
    if (mirada.front() == "estado") dicho = LoQueDice(programa.Salida());
  }

  const int caidas = Numero("TOLVANE_CAIDAS", 120) / 4;
  int cortadas = 0;
  for (int i = 0; i < caidas; ++i) {
    const std::size_t cual = static_cast<std::size_t>(i) % miradas.size();
    const bool esEstado = cual == 0;
    // estado writes nothing at all; a preview that writes to its database
    // in transactions it rolls back leaves the -wal and -shm of a killed
    // connection, no more.
    const auto antes = Archivos(carpetas, !esEstado);
    const milliseconds demora = Azar(duraciones[cual]);
    const std::string donde = "caída " + std::to_string(i + 1) + " de " + miradas[cual].front() +
                              " a los " + std::to_string(demora.count()) + " ms (semilla " +
                              std::to_string(semilla_) + ")";
    prueba::ProgramaEnCurso programa(Raiz(), Datos());
    programa.Iniciar(miradas[cual]);
    std::this_thread::sleep_for(demora);
    if (programa.Matar()) ++cortadas;
    EXPECT_EQ(Archivos(carpetas, !esEstado), antes) << "cambió un archivo tras la " << donde;

    prueba::ProgramaEnCurso despues(Raiz(), Datos());
    despues.Iniciar(miradas[0]);
    despues.Esperar();
    EXPECT_EQ(LoQueDice(despues.Salida()), dicho) << "tras la " << donde;
  }
  std::cout << "[ fiabilidad ] estado y vistas previas: " << cortadas << " de " << caidas
            << " caídas cortaron al programa (semilla " << semilla_ << ")\n";

  // The station still does its work: every order travels once.
  prueba::EscribirGuion("C:\\PEDIDOS_AUTO\\Subir.cmd", kSubida);
  std::string mensajes;
  EXPECT_EQ(Completar(Envio(estacion_), mensajes), 0) << mensajes;
  ComprobarLlegada();
}

}  // namespace
}  // namespace tolvane

// The real program killed with SIGKILL at random moments of an export or an
// import, again and again; after each kill the state on disk and in the
// databases is one that the next run finishes, and that next run does.
//
// TOLVANE_CAIDAS sets how many kills each test tries (default 10) and
// TOLVANE_CAIDAS_SEMILLA the random sequence; tools/caidas.sh runs many.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "../EstacionDePrueba.h"
#include "../Guiones.h"
#include "Invariantes.h"
#include "Programa.h"
#include "components/clsConexion.h"
#include "components/sqlite/GeneradorEstacion.h"
#include "support/FallosInyectados.h"
#include "sync/Enviar.h"
#include "sync/Recibir.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

using Reloj = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kEnviar =
    "@Server=;@DbName=ESTACION;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;";
constexpr const char* kRecibir =
    "@Server=;@DbName=RECEPTORA;@Usuario=vendedor1;@ParametroAdicional=Recibir;";
constexpr const char* kCarpetaEnvio = "C:\\PEDIDOS_AUTO";
constexpr const char* kCentral = "C:\\CENTRAL";
constexpr const char* kRecibido = "C:\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\PEDIDOS.TXT";
// Says when it starts, so that the kills can aim at the program's work
// before it; then puts each upload whole into a file of its own.
constexpr const char* kSubida =
    "#!/bin/sh\ntouch ../empieza-subida\nmkdir -p ../CENTRAL\n"
    "cp PEDIDOS.TXT ../CENTRAL/.s.$$\nmv ../CENTRAL/.s.$$ ../CENTRAL/$(date +%s%N).$$.TXT\n";
constexpr const char* kDescarga = "#!/bin/sh\ntouch ../../empieza-descarga\n";

int Numero(const char* variable, int porDefecto) {
  const char* valor = std::getenv(variable);
  return valor != nullptr && *valor != '\0' ? std::atoi(valor) : porDefecto;
}

class Caidas : public prueba::PruebaDeEstacion {
 protected:
  void SetUp() override {
    Os().espera = std::make_shared<prueba::EsperaInstantanea>();
    semilla_ = static_cast<unsigned>(Numero("TOLVANE_CAIDAS_SEMILLA", 20240305));
    azar_.seed(semilla_);
    Conectar("ESTACION");
    prueba::EscribirGuion("C:\\PEDIDOS_AUTO\\Subir.cmd", kSubida);
    prueba::EscribirGuion("C:\\RECIBIR\\PEDIDOS\\Descargar.cmd", kDescarga);
  }

  void AgregarPedidos(int cuantos) {
    Conectar("ESTACION");
    GenerarPedidos(Cnn().conexion().MotorAbierto(), {.pedidos = cuantos,
                                                     .lineasPorPedido = 3,
                                                     .semilla = azar_(),
                                                     .primerNumero = siguienteNumero_});
    siguienteNumero_ += cuantos;
    Cerrar();
  }

  static void Cerrar() {
    if (Cnn().conexion().Abierta()) Cnn().conexion().Close();
  }

  // How long after its start the program reaches `marca` (a file its
  // script touches), for a run that goes through.
  milliseconds HastaLaMarca(const std::string& parametros, const std::filesystem::path& marca) {
    std::filesystem::remove(marca);
    prueba::Programa programa(Raiz(), Datos());
    const auto inicio = Reloj::now();
    programa.Iniciar(parametros);
    while (!std::filesystem::exists(marca) && !programa.Termino()) {
      std::this_thread::sleep_for(milliseconds(1));
    }
    const auto hasta = std::chrono::duration_cast<milliseconds>(Reloj::now() - inicio);
    EXPECT_EQ(programa.Esperar(), 0) << programa.Errores();
    return hasta;
  }

  // Starts the program and kills it after `demora`; true when it was still
  // running, so that the kill really cut it.
  bool MatarA(const std::string& parametros, milliseconds demora) {
    prueba::Programa programa(Raiz(), Datos());
    programa.Iniciar(parametros);
    std::this_thread::sleep_for(demora);
    return programa.Matar();
  }

  int Completar(const std::string& parametros, std::string& mensajes) {
    prueba::Programa programa(Raiz(), Datos());
    const int codigo = prueba::Ejecutar(programa, parametros);
    mensajes = programa.Salida() + programa.Errores();
    return codigo;
  }

  milliseconds Azar(milliseconds hasta) {
    return milliseconds(std::uniform_int_distribution<long>(0, hasta.count())(azar_));
  }

  std::filesystem::path Raiz() const { return carpeta.Ruta() / "raiz"; }
  std::filesystem::path Datos() const { return carpeta.Ruta() / "datos"; }

  static std::string Lista(const std::vector<std::string>& problemas) {
    std::string texto;
    for (const std::string& problema : problemas) texto += "\n  " + problema;
    return texto;
  }

  unsigned semilla_ = 0;
  std::mt19937 azar_;
  int siguienteNumero_ = 1;
};

TEST_F(Caidas, UnEnvioMatadoEnCualquierMomentoNoPierdeNiRepitePedidos) {
  AgregarPedidos(30);
  // The program's own work comes before the upload script starts; most
  // kills aim there, the rest anywhere up to the end of the upload.
  const milliseconds trabajo = HastaLaMarca(kEnviar, Raiz() / "c/empieza-subida");
  const int caidas = Numero("TOLVANE_CAIDAS", 10);
  int cortadas = 0;
  for (int i = 0; i < caidas; ++i) {
    AgregarPedidos(std::uniform_int_distribution<int>(0, 40)(azar_));
    const milliseconds demora =
        i % 4 == 3 ? Azar(trabajo + milliseconds(2200)) : Azar(trabajo + trabajo / 4);
    const std::string donde = "caída " + std::to_string(i + 1) + " a los " +
                              std::to_string(demora.count()) + " ms (semilla " +
                              std::to_string(semilla_) + ")";
    if (MatarA(kEnviar, demora)) ++cortadas;

    Conectar("ESTACION");
    EXPECT_EQ(Lista(prueba::ProblemasDeEnvio(Local(kCarpetaEnvio), Local(kCentral))), "")
        << "tras la " << donde;
    Cerrar();

    std::string mensajes;
    EXPECT_EQ(Completar(kEnviar, mensajes), 0) << donde << ": " << mensajes;
    Conectar("ESTACION");
    EXPECT_EQ(Lista(prueba::ProblemasTrasEnvioCompleto(Local(kCarpetaEnvio), Local(kCentral))), "")
        << "tras el envío siguiente a la " << donde;
    Cerrar();
  }

  // Every upload, imported in order on another station, brings every order
  // once.
  Conectar("ESTACION");
  const std::map<ClavePedido, long> enviados = prueba::RenglonesPorPedido();
  Conectar("RECEPTORA");
  for (const auto& subido : prueba::ArchivosSubidos(Local(kCentral))) {
    prueba::EscribirBytes(Local(kRecibido), prueba::LeerBytes(subido));
    Recibir();
    EXPECT_FALSE(UltimoResultado().Fallo()) << UltimoResultado().detalle;
  }
  EXPECT_EQ(Lista(prueba::ProblemasDeRecepcion(enviados)), "");
  std::cout << "[ fiabilidad ] Enviar: " << cortadas << " de " << caidas
            << " caídas cortaron al programa (semilla " << semilla_ << ")\n";
}

TEST_F(Caidas, UnaImportacionMatadaEnCualquierMomentoEntraEnteraYUnaVez) {
  // The central site's files: uploads that were not confirmed repeat their
  // orders in the next file.
  std::vector<std::string> archivos;
  for (int i = 0; i < 4; ++i) {
    AgregarPedidos(40);
    Conectar("ESTACION");
    prueba::EscribirGuion("C:\\PEDIDOS_AUTO\\Subir.cmd", i % 2 == 0 ? "exit 1\n" : "exit 0\n");
    Enviar();
    archivos.push_back(prueba::LeerBytes(Local("C:\\PEDIDOS_AUTO\\PEDIDOS.TXT")));
  }
  const std::map<ClavePedido, long> todos = prueba::RenglonesPorPedido();
  Cerrar();

  prueba::EscribirBytes(Local(kRecibido), archivos[0]);
  const milliseconds total = HastaLaMarca(kRecibir, carpeta.Ruta() / "no-existe");
  prueba::EscribirBytes(Local(kRecibido), archivos[0]);
  const milliseconds descarga = HastaLaMarca(kRecibir, Raiz() / "c/empieza-descarga");
  // The import runs after the two checks of the download script's end, a
  // second apart: the kills aim at the end of that wait and at the import.
  const milliseconds desde = descarga + milliseconds(1900);
  const milliseconds ventana = total > desde ? total - desde : milliseconds(200);
  const int caidas = Numero("TOLVANE_CAIDAS", 10) / 2;
  int cortadas = 0;
  std::map<ClavePedido, long> esperados;
  for (int i = 0; i < caidas; ++i) {
    const std::string& archivo = archivos[static_cast<std::size_t>(i) % archivos.size()];
    prueba::EscribirBytes(Local(kRecibido), archivo);
    for (const auto& [clave, renglones] : prueba::PedidosDeArchivo(Local(kRecibido))) {
      esperados[clave] = todos.at(clave);
    }
    const milliseconds demora = desde + Azar(ventana + milliseconds(20));
    const std::string donde = "caída " + std::to_string(i + 1) + " a los " +
                              std::to_string(demora.count()) + " ms (semilla " +
                              std::to_string(semilla_) + ")";
    Conectar("RECEPTORA");
    const std::map<ClavePedido, long> antes = prueba::RenglonesPorPedido();
    Cerrar();
    if (MatarA(kRecibir, demora)) ++cortadas;

    Conectar("RECEPTORA");
    const std::map<ClavePedido, long> despues = prueba::RenglonesPorPedido();
    const bool entero = prueba::ProblemasDeRecepcion(esperados).empty();
    EXPECT_TRUE(entero || despues == antes) << "importación a medias tras la " << donde;
    EXPECT_TRUE(entero || std::filesystem::exists(Local(kRecibido)))
        << "se borró sin importarse tras la " << donde;
    Cerrar();

    std::string mensajes;
    if (std::filesystem::exists(Local(kRecibido))) {
      EXPECT_EQ(Completar(kRecibir, mensajes), 0) << donde << ": " << mensajes;
    }
    EXPECT_FALSE(std::filesystem::exists(Local(kRecibido))) << donde;
    Conectar("RECEPTORA");
    EXPECT_EQ(Lista(prueba::ProblemasDeRecepcion(esperados)), "") << "tras la " << donde;
    Cerrar();
  }
  std::cout << "[ fiabilidad ] Recibir: " << cortadas << " de " << caidas
            << " caídas cortaron al programa (semilla " << semilla_ << ")\n";
}

}  // namespace
}  // namespace tolvane

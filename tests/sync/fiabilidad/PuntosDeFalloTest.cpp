// Every failure point of Enviar and Recibir, one after another: the database
// refuses the call or its answer is lost, the disk is full, or the process
// dies right there. After each, what must hold holds, and one ordinary run
// brings everything to where it belongs: nothing lost, nothing twice.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "../EstacionDePrueba.h"
#include "../Guiones.h"
#include "Invariantes.h"
#include "components/conexion/Enlace.h"
#include "components/sqlite/GeneradorEstacion.h"
#include "support/FallosInyectados.h"
#include "sync/Enviar.h"
#include "sync/Recibir.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

using prueba::CaidaSimulada;
using prueba::ModoFallo;
using prueba::PlanDeFallos;

constexpr const char* kCarpetaEnvio = "C:\\PEDIDOS_AUTO";
constexpr const char* kSubir = "C:\\PEDIDOS_AUTO\\Subir.cmd";
constexpr const char* kCentral = "C:\\CENTRAL";
constexpr const char* kRecibido = "C:\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\PEDIDOS.TXT";
// The received file once an import has taken it.
constexpr const char* kReclamado = "C:\\RECIBIR\\PEDIDOS\\TOLVANE\\PEDIDOS.IMPORTANDO";
constexpr const char* kDescargar = "C:\\RECIBIR\\PEDIDOS\\Descargar.cmd";
// Each upload becomes a file of its own in the central folder, named in the
// order of the uploads and put there whole.
const prueba::Guion kSubida = {
    .sh =
        "#!/bin/sh\nmkdir -p ../CENTRAL\ncp PEDIDOS.TXT ../CENTRAL/.subiendo.$$\n"
        "mv ../CENTRAL/.subiendo.$$ ../CENTRAL/$(date +%s%N).$$.TXT\n",
    .cmd = prueba::kSubidaNumeradaCmd};

constexpr struct {
  ModoFallo modo;
  const char* nombre;
} kModos[] = {
    {ModoFallo::kError, "falla"},
    {ModoFallo::kRespuestaPerdida, "pierde la respuesta"},
    {ModoFallo::kCaida, "el proceso muere"},
};

class PuntosDeFallo : public prueba::PruebaDeEstacion {
 public:
  // A fresh station of its own name and empty transfer folders.
  void EstacionNueva(const std::string& base) {
    base_ = base;
    for (const char* ruta : {kCarpetaEnvio, kCentral, "C:\\RECIBIR"}) {
      std::filesystem::remove_all(Local(ruta));
    }
    Conectar(base_);
    prueba::EscribirGuion(kSubir, kSubida);
    prueba::EscribirGuion(kDescargar, {.sh = "#!/bin/sh\nexit 0\n", .cmd = "@exit /b 0\n"});
  }

  void AgregarPedidos(int cuantos, int primero) {
    GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                   {.pedidos = cuantos, .lineasPorPedido = 2, .primerNumero = primero});
  }

  void EnviarSinSubida() {
    prueba::EscribirGuion(kSubir, prueba::kSaleCon1);
    ultimo = Enviar(sesion);
    ASSERT_EQ(ultimo.estado, EstadoTransferencia::kScriptFallido) << ultimo.detalle;
    prueba::EscribirGuion(kSubir, kSubida);
  }

  void EnviarConSubida() {
    ultimo = Enviar(sesion);
    ASSERT_EQ(ultimo.estado, EstadoTransferencia::kCompletada) << ultimo.detalle;
  }

 protected:
  void SetUp() override {
    plataforma.espera = std::make_shared<prueba::EsperaInstantanea>();
    PlataformaCambiada();
  }

  // Where a dead process leaves its connection: closed, its open
  // transaction rolled back.
  void Cerrar() {
    if (sesion.Principal().conexion().Abierta()) sesion.Principal().conexion().Close();
    sesion.Principal().Conectado(false);
  }

  // Runs `operacion` on the station with the `punto`-th operation failing
  // (0: none) and returns the plan, which knows how many there were.
  PlanDeFallos ConFallo(int punto, ModoFallo modo, const std::function<void()>& operacion) {
    auto plan = std::make_shared<PlanDeFallos>(punto, modo);
    Cerrar();
    {
      prueba::FallosInstalados fallos(plan, sesion);
      Conectar(base_);
      try {
        operacion();
      } catch (const CaidaSimulada&) {
      }
      Cerrar();
    }
    Conectar(base_);
    return *plan;
  }

  // Imports every uploaded file, oldest first, into the station `base`.
  void ImportarSubidosEn(const std::string& base) {
    Conectar(base);
    for (const auto& subido : prueba::ArchivosSubidos(Local(kCentral))) {
      prueba::EscribirBytes(Local(kRecibido), prueba::LeerBytes(subido));
      ultimo = Recibir(sesion);
      EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada) << ultimo.detalle;
    }
  }

  std::string base_;
};

TEST_F(PuntosDeFallo, EnviarNoPierdeNiRepiteUnPedidoFalleLoQueFalle) {
  static const struct {
    const char* nombre;
    void (*preparar)(PuntosDeFallo&);
  } escenarios[] = {
      {"primer envío", [](PuntosDeFallo& p) { p.AgregarPedidos(3, 1); }},
      {"tras una subida sin confirmar",
       [](PuntosDeFallo& p) {
         p.AgregarPedidos(2, 1);
         p.EnviarSinSubida();
         p.AgregarPedidos(2, 10);
       }},
      {"tras una subida confirmada",
       [](PuntosDeFallo& p) {
         p.AgregarPedidos(2, 1);
         p.EnviarConSubida();
         p.AgregarPedidos(2, 10);
       }},
      {"solo queda una subida sin confirmar",
       [](PuntosDeFallo& p) {
         p.AgregarPedidos(2, 1);
         p.EnviarSinSubida();
       }},
  };
  int puntos = 0;
  for (const auto& escenario : escenarios) {
    for (const auto& modo : kModos) {
      EstacionNueva("CUENTA_" + std::to_string(puntos));
      escenario.preparar(*this);
      const int total = ConFallo(0, modo.modo, [&] { ultimo = Enviar(sesion); }).Vistas();
      ASSERT_GT(total, 1) << escenario.nombre;
      for (int punto = 1; punto <= total; ++punto, ++puntos) {
        const std::string base = "A_" + std::to_string(puntos);
        EstacionNueva(base);
        escenario.preparar(*this);
        const PlanDeFallos plan = ConFallo(punto, modo.modo, [&] { ultimo = Enviar(sesion); });
        const std::string donde = std::string(escenario.nombre) + ", " + modo.nombre + " en " +
                                  std::to_string(punto) + " (" + plan.Fallida() + ")";
        ASSERT_FALSE(plan.Fallida().empty()) << donde;
        EXPECT_EQ(prueba::EnLineas(prueba::ProblemasDeEnvio(sesion.Principal(),
                                                            Local(kCarpetaEnvio), Local(kCentral))),
                  "")
            << "tras el fallo: " << donde;

        ultimo = Enviar(sesion);
        EXPECT_FALSE(ultimo.Fallo()) << donde << ": " << ultimo.detalle;
        EXPECT_EQ(prueba::EnLineas(prueba::ProblemasTrasEnvioCompleto(
                      sesion.Principal(), Local(kCarpetaEnvio), Local(kCentral))),
                  "")
            << "tras el envío siguiente: " << donde;

        const std::map<ClavePedido, long> enviados = prueba::RenglonesPorPedido(sesion.Principal());
        ImportarSubidosEn(base + "_RECEPTORA");
        EXPECT_EQ(prueba::EnLineas(prueba::ProblemasDeRecepcion(sesion.Principal(), enviados)), "")
            << "al recibir: " << donde;
      }
    }
  }
  std::cout << "[ fiabilidad ] Enviar: " << puntos << " puntos de fallo inyectados\n";
}

TEST_F(PuntosDeFallo, RecibirImportaCadaPedidoUnaVezFalleLoQueFalle) {
  // The central site's files: the first two orders, and then the same two
  // again with a third, as an upload that was not confirmed repeats them.
  EstacionNueva("ORIGEN");
  AgregarPedidos(2, 1);
  EnviarSinSubida();
  const std::string primero = prueba::LeerBytes(Local("C:\\PEDIDOS_AUTO\\PEDIDOS.TXT"));
  AgregarPedidos(1, 10);
  EnviarConSubida();
  const std::string segundo = prueba::LeerBytes(Local("C:\\PEDIDOS_AUTO\\PEDIDOS.TXT"));
  const std::map<ClavePedido, long> todos = prueba::RenglonesPorPedido(sesion.Principal());
  ASSERT_EQ(todos.size(), 3u);

  static const struct {
    const char* nombre;
    const std::string* antes;  // imported before, when not null
  } escenarios[] = {
      {"un archivo nuevo", nullptr},
      {"un archivo que repite pedidos ya importados", &primero},
      {"un archivo ya importado entero", &segundo},
  };
  int puntos = 0;
  for (const auto& escenario : escenarios) {
    for (const auto& modo : kModos) {
      const auto preparar = [&](const std::string& base) {
        EstacionNueva(base);
        if (escenario.antes != nullptr) {
          prueba::EscribirBytes(Local(kRecibido), *escenario.antes);
          ultimo = Recibir(sesion);
          ASSERT_EQ(ultimo.estado, EstadoTransferencia::kCompletada);
        }
        prueba::EscribirBytes(Local(kRecibido), segundo);
      };
      preparar("CUENTA_B_" + std::to_string(puntos));
      const int total = ConFallo(0, modo.modo, [&] { ultimo = Recibir(sesion); }).Vistas();
      ASSERT_GT(total, 1) << escenario.nombre;
      for (int punto = 1; punto <= total; ++punto, ++puntos) {
        preparar("B_" + std::to_string(puntos));
        const std::map<ClavePedido, long> antes = prueba::RenglonesPorPedido(sesion.Principal());
        const PlanDeFallos plan = ConFallo(punto, modo.modo, [&] { ultimo = Recibir(sesion); });
        const std::string donde = std::string(escenario.nombre) + ", " + modo.nombre + " en " +
                                  std::to_string(punto) + " (" + plan.Fallida() + ")";
        ASSERT_FALSE(plan.Fallida().empty()) << donde;

        // Whole or nothing; and a file is deleted only once it is in.
        const std::map<ClavePedido, long> despues = prueba::RenglonesPorPedido(sesion.Principal());
        const bool entero = prueba::ProblemasDeRecepcion(sesion.Principal(), todos).empty();
        EXPECT_TRUE(entero || despues == antes) << "importación a medias: " << donde;
        EXPECT_TRUE(entero || std::filesystem::exists(Local(kRecibido)) ||
                    std::filesystem::exists(Local(kReclamado)))
            << "se borró sin importarse: " << donde;

        ultimo = Recibir(sesion);
        EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada)
            << donde << ": " << ultimo.detalle;
        EXPECT_FALSE(std::filesystem::exists(Local(kRecibido))) << donde;
        EXPECT_FALSE(std::filesystem::exists(Local(kReclamado))) << donde;
        EXPECT_EQ(prueba::EnLineas(prueba::ProblemasDeRecepcion(sesion.Principal(), todos)), "")
            << donde;
      }
    }
  }
  std::cout << "[ fiabilidad ] Recibir: " << puntos << " puntos de fallo inyectados\n";
}

}  // namespace
}  // namespace tolvane

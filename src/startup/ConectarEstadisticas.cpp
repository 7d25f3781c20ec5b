#include "startup/ConectarEstadisticas.h"

#include <string>

#include "components/NumeroInicial.h"
#include "components/clsConexion.h"
#include "config/TablaConfiguracion.h"
#include "errors/Trampa.h"
#include "startup/CrearUsuario.h"
#include "startup/Credenciales.h"
#include "startup/ModGlobal.h"

namespace tolvane {
namespace {

constexpr std::int16_t kTiempoPorDefecto = 360;

}  // namespace

void ConectarEstadisticas() {
  std::int16_t& tiempo = Globales().TimeOutComandos;
  const std::string nombre(kNombreEstadisticas);
  const std::string clave = ClaveEstadisticas();
  Trampa paso(OmitirFallos());
  paso([&] { tiempo = kTiempoPorDefecto; });
  paso([&] {
    if (CnnAux().Conectado()) CnnAux().conexion().Close();
  });
  paso([&] { CrearUsuario(nombre, nombre, clave); });
  paso([&] { CnnAux().Proveedor = Cnn().ObtenerProveedor(); });
  paso([&] { CnnAux().Servidor = Cnn().Servidor; });
  paso([&] {
    CnnAux().BaseDeDatos = nombre;
    CnnAux().Usuario = nombre;
    CnnAux().Password = clave;
  });
  paso([&] { CnnAux().Conectar(false, 3, "", true, false); });
  if (CnnAux().Conectado()) {
    paso([&] { CnnAux().conexion().DefaultDatabase(nombre); });
    paso([&] {
      std::string valorAux;
      tiempo = EnteroCorto(NumeroInicial(LeerConfiguracionQX("TimeOut", valorAux)));
    });
    paso([&] {
      if (tiempo == 0) GrabarConfiguracion("TimeOut", Valor(0), "", false, "BaseDeDatos", true);
    });
  }
  paso([&] {
    if (tiempo == 0) tiempo = kTiempoPorDefecto;
  });
}

}  // namespace tolvane

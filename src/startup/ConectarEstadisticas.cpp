/*
 * Opens the statistics connection as a chain of separate steps under one Trampa that skips any
 * failure, so each later step still runs after an earlier one fails. The time-out starts at 360,
 * is replaced by the stored value only while the connection is open, and goes back to 360 when
 * that value came out as 0.
 */
#include "startup/ConectarEstadisticas.h"

#include <string>

#include "base/NumeroInicial.h"
#include "base/Trampa.h"
#include "config/TablaConfiguracion.h"
#include "startup/CrearUsuario.h"
#include "startup/Credenciales.h"

namespace tolvane {
namespace {

constexpr std::int16_t kTiempoPorDefecto = 360;

}  // namespace

void ConectarEstadisticas(Sesion& sesion) {
  Enlace& cnn = sesion.Principal();
  Enlace& aux = sesion.Estadisticas();
  std::int16_t& tiempo = sesion.inicio.TimeOutComandos;
  const std::string nombre(kNombreEstadisticas);
  const std::string clave = ClaveEstadisticas(sesion);
  Trampa paso(OmitirFallos());
  // The default is set first, so a failed connection or read leaves 360 in place of an older
  // value.
  paso([&] { tiempo = kTiempoPorDefecto; });
  paso([&] {
    if (aux.Conectado()) aux.conexion().Close();
  });
  paso([&] { CrearUsuario(sesion, nombre, nombre, clave); });
  paso([&] { aux.Proveedor = cnn.ObtenerProveedor(); });
  paso([&] { aux.Servidor = cnn.Servidor; });
  paso([&] {
    aux.BaseDeDatos = nombre;
    aux.Usuario = nombre;
    aux.Password = clave;
  });
  // The statistics database comes with the station: its first start makes
  // it, with its table, where the backend can (an embedded station).
  paso([&] { aux.Conectar({}, {.crearSiFalta = true}); });
  if (aux.Conectado()) {
    paso([&] { aux.conexion().DefaultDatabase(nombre); });
    paso([&] {
      std::string valorAux;
      tiempo = EnteroCorto(NumeroInicial(LeerConfiguracionQX(sesion, "TimeOut", valorAux)));
    });
    paso([&] {
      // A read that gave 0 is written back as 0, so the key then exists in the table; the last
      // step turns the 0 into the default.
      if (tiempo == 0) {
        GrabarConfiguracion(sesion, "TimeOut", Valor(0), "", false, "BaseDeDatos", true);
      }
    });
  }
  paso([&] {
    if (tiempo == 0) tiempo = kTiempoPorDefecto;
  });
}

}  // namespace tolvane

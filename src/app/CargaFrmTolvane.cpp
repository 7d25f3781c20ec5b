#include "app/CargaFrmTolvane.h"

#include <string>

#include "app/Despacho.h"
#include "os/Plataforma.h"
#include "startup/InicializarSistema.h"
#include "sync/Enviar.h"
#include "sync/Recibir.h"

namespace tolvane {

Carga CargarFrmTolvane(bool hayPantalla) {
  const Accion accion = AccionDeLineaComandos(Os().lineaComandos);
  if (accion == Accion::kMostrarVentana && !hayPantalla) return Carga::kSinPantalla;
  bool usarIni = false;
  std::string parametros;
  std::string cadenaConexion;
  std::int32_t modo = 3;
  InicializarSistema(usarIni, parametros, cadenaConexion, modo);
  switch (accion) {
    case Accion::kEnviar:
      Enviar();
      return Carga::kTransferenciaRealizada;
    case Accion::kRecibir:
      Recibir();
      return Carga::kTransferenciaRealizada;
    case Accion::kMostrarVentana:
      break;
  }
  return Carga::kMostrarVentana;
}

}  // namespace tolvane

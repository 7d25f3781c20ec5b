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

bool HayPantalla() {
#if defined(_WIN32) || defined(__APPLE__)
  return true;
#else
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const auto valor = Os().ambiente->Variable(variable);
    if (valor && !valor->empty()) return true;
  }
  return false;
#endif
}

}  // namespace tolvane

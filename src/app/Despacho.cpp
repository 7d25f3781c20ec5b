#include "app/Despacho.h"

#include "components/clsUtiles.h"

namespace tolvane {

Accion AccionDeLineaComandos(std::string_view lineaComandos) {
  const std::size_t inicio = BuscarSinMayusculas(lineaComandos, "@ParametroAdicion");
  if (inicio == std::string_view::npos) return Accion::kMostrarVentana;
  const std::string_view cola = lineaComandos.substr(inicio);
  if (BuscarSinMayusculas(cola, "ENVIAR") != std::string_view::npos) return Accion::kEnviar;
  if (BuscarSinMayusculas(cola, "Recibir") != std::string_view::npos) return Accion::kRecibir;
  return Accion::kMostrarVentana;
}

}  // namespace tolvane

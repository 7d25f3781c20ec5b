/*
 * Reads the unattended action from the command line and joins the program's words back into the
 * suite's parameter text.
 */
#include "app/Despacho.h"

#include "base/Utilidades.h"

namespace tolvane {

Accion AccionDeLineaComandos(std::string_view lineaComandos) {
  const std::size_t inicio = BuscarSinMayusculas(lineaComandos, "@ParametroAdicion");
  if (inicio == std::string_view::npos) return Accion::kMostrarVentana;
  // Text before the key is ignored, so "Recibir @ParametroAdicional=X" shows the window.
  const std::string_view cola = lineaComandos.substr(inicio);
  // ENVIAR is tested first, so "@ParametroAdicional=Recibir ENVIAR" gives kEnviar.
  if (BuscarSinMayusculas(cola, "ENVIAR") != std::string_view::npos) return Accion::kEnviar;
  if (BuscarSinMayusculas(cola, "Recibir") != std::string_view::npos) return Accion::kRecibir;
  return Accion::kMostrarVentana;
}

std::string LineaDeComandos(const std::vector<std::string>& palabras) {
  std::string texto;
  for (const std::string& palabra : palabras) {
    if (!texto.empty()) texto += ' ';
    texto += palabra;
  }
  return texto;
}

}  // namespace tolvane

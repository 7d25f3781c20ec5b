#include "app/ResultadoDelClic.h"

#include "os/Plataforma.h"
#include "sync/Resultado.h"

namespace tolvane {

void InformarResultadoDelClic(void (*pitar)()) {
  const ResultadoTransferencia& resultado = UltimoResultado();
  if (resultado.estado == EstadoTransferencia::kEnCurso) {
    pitar();
  } else if (resultado.Fallo() && !resultado.mostrado) {
    MostrarMensaje(resultado.detalle, msgbox::kSoloAceptar | msgbox::kIconoExclamacion,
                   Os().nombreProducto);
  }
}

}  // namespace tolvane

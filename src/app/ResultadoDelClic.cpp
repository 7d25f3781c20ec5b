#include "app/ResultadoDelClic.h"

#include <chrono>

#include "app/Salida.h"
#include "app/programa/Bitacora.h"
#include "components/clsConexion.h"
#include "errors/OcultarCredenciales.h"
#include "os/Plataforma.h"
#include "sync/Resultado.h"

namespace tolvane {

void TransferenciaDelClic(const char* operacion, const std::function<void()>& transferencia) {
  RegistroDeEjecucion registro;
  registro.inicio = std::chrono::system_clock::now();
  registro.operacion = operacion;
  transferencia();
  const ResultadoTransferencia& resultado = UltimoResultado();
  if (resultado.detalle == TransferenciaRechazada().detalle) return;
  registro.fin = std::chrono::system_clock::now();
  registro.codigo = static_cast<int>(SalidaDeTransferencia(resultado).codigo);
  registro.servidor = Cnn().Servidor;
  registro.base = Cnn().BaseDeDatos;
  AnotarTransferencia(registro, resultado);
  BitacoraDeLaEstacion()->Registrar(registro);
}

void InformarResultadoDelClic(void (*pitar)()) {
  const ResultadoTransferencia& resultado = UltimoResultado();
  if (resultado.estado == EstadoTransferencia::kEnCurso) {
    pitar();
  } else if (resultado.Fallo() && !resultado.mostrado) {
    MostrarMensaje(resultado.detalle, msgbox::kSoloAceptar | msgbox::kIconoExclamacion,
                   Os().nombreProducto, SecretosConocidos());
  }
}

}  // namespace tolvane

#include "startup/EjecutarScript.h"

#include "base/Utilidades.h"
#include "errors/InformarError.h"
#include "errors/RegistrarErrorTabla.h"
#include "os/Plataforma.h"

namespace tolvane {
namespace {

constexpr std::int32_t kClaveDuplicada = 2627;
constexpr std::int32_t kConflictoRestriccion = 547;

std::string ArmarLote(const std::vector<std::string>& script) {
  std::string sentencias;
  for (const std::string& sentencia : script) {
    if (!Recortar(sentencia).empty()) sentencias += "\r" + sentencia;
  }
  return sentencias.empty() ? "" : "BEGIN TRANSACTION \r\r" + sentencias + "\r";
}

// A failing statement leaves its error in Errors without raising; a commit
// that fails must reach the operator like any other failure here, not pass
// for a saved script.
void Confirmar(Enlace& enlace) {
  enlace.Ejecutar("COMMIT TRANSACTION");
  const Errores& errores = enlace.conexion().Errors();
  if (errores.Count() == 0) return;
  const ErrorAdo& error = errores.Item(0);
  throw ErrorEjecucion(error.Number, error.Description,
                       error.Source.empty() ? "tolvane" : error.Source);
}

// The engine's own number, or the connection component's where the engine
// gives none (a time-out): a 0 tells the operator nothing.
std::string LineaDeError(const ErrorAdo& error) {
  const std::int32_t numero = error.NativeError != 0 ? error.NativeError : error.Number;
  return std::to_string(numero) + " : " + error.Description + "\r\n";
}

}  // namespace

void EjecutarScript(Sesion& sesion, const std::vector<std::string>& script, bool& huboError,
                    std::int32_t& nroError, bool ignorarDuplicados, bool ignorarRestricciones,
                    std::string& textoEjecutado, std::string& mensajeError, bool mostrarMensaje) {
  huboError = false;
  const std::string lote = ArmarLote(script);
  if (lote.empty()) return;

  Trampa paso(ConsultarOperador(sesion, "GActualizarDatoScript"));
  Enlace& enlace = sesion.Principal();
  // The batch and the rollback are not put to the operator.
  Trampa sinPreguntar(OmitirFallos());
  Errores& errores = enlace.conexion().Errors();
  textoEjecutado = lote;
  // Judged by the Errors collection alone: a batch that fails leaves its
  // errors there whether or not the call raised.
  sinPreguntar([&] { enlace.Ejecutar(lote); });

  std::int32_t nro = 0;
  std::string mensaje;
  paso([&] {
    if (errores.Count() == 0) return;
    nro = errores.Item(0).NativeError;
    huboError = true;
  });
  if (huboError) {
    paso([&] {
      // With two or more, the last one only sums up the others.
      const int lineas = errores.Count() == 1 ? 1 : errores.Count() - 1;
      for (int i = 0; i < lineas; ++i) mensaje += LineaDeError(errores.Item(i));
      mensajeError = mensaje;
    });
    paso([&] {
      if ((ignorarDuplicados && nro == kClaveDuplicada) ||
          (ignorarRestricciones && nro == kConflictoRestriccion)) {
        mensajeError = errores.Item(0).Description;
        mensaje.clear();
      }
    });
    // A database locked by another connection is not this script's fault:
    // the error table cannot be written either, and whatever needs the
    // database next meets the lock and reports it, once.
    bool bloqueada = false;
    paso([&] { bloqueada = errores.Item(0).Number == nro_error::kTiempoAgotado; });
    paso([&] { errores.Clear(); });

    sinPreguntar([&] { enlace.Ejecutar("ROLLBACK TRANSACTION"); });
    paso([&] {
      if (bloqueada) return;
      std::string proceso = sesion.Sistema().nombreEjecutable;
      RegistrarErrorTabla(sesion, lote, proceso, nro, mensaje);
    });
    paso([&] {
      if (mostrarMensaje && !bloqueada && !Recortar(mensaje).empty()) {
        MostrarMensaje(sesion.Sistema(), mensaje, msgbox::kSoloAceptar | msgbox::kIconoCritico,
                       "Aviso al Operador!", sesion.Secretos());
      }
    });
  } else {
    paso([&] { Confirmar(enlace); });
  }
  if (paso.Abandonada()) return;
  nroError = nro;
}

}  // namespace tolvane

#include "sync/Recibir.h"

#include <optional>
#include <string>
#include <string_view>

#include "components/Texto.h"
#include "components/clsUtiles.h"
#include "errors/Trampa.h"
#include "os/Archivos.h"
#include "sync/CerrojoDeCarpeta.h"
#include "sync/LanzarYEsperar.h"
#include "sync/LectorPedidos.h"
#include "sync/LoteEnTransaccion.h"
#include "sync/PedidosDelArchivo.h"
#include "sync/PedidosEnBase.h"
#include "sync/Resultado.h"
#include "sync/SentenciasRecibidas.h"
#include "sync/Ubicaciones.h"

namespace tolvane {
namespace {

using enum EstadoTransferencia;

// A database's message may quote a statement's text: no more than this of it.
constexpr std::size_t kLargoMensajeBase = 400;

ResultadoTransferencia Importar() {
  const std::string carpeta = Utiles().AgregarBarra(ubicacion::kCarpetaRecepcion);
  const std::string archivo = carpeta + std::string(ubicacion::kArchivoRecibido);
  const std::string script = carpeta + std::string(ubicacion::kScriptDescarga);

  Trampa paso(OmitirFallos());
  // Without the folder there is no script to run, and nothing to share.
  std::optional<Cerrojo> cerrojo;
  if (ExisteCarpeta(carpeta)) {
    if (!paso([&] { cerrojo = TomarCerrojoDeCarpeta(carpeta); })) {
      return {kErrorArchivo,
              "No se pudo bloquear la carpeta " + carpeta + ": " +
                  paso.UltimoError()->Descripcion() + ". No se importó nada.",
              false};
    }
    if (!cerrojo) return CarpetaOcupada(carpeta, EsperaPorCerrojo());
  }

  const FinDeScript fin = LanzarYEsperar(script);
  if (!fin) return {kScriptNoIniciado, fin.Motivo() + ". No se importó nada.", false};
  if (!ExisteArchivo(archivo)) {
    std::string detalle = "No se recibió " + archivo + ".";
    if (fin.Codigo() != 0) {
      detalle += " " + script + " terminó con el código " + std::to_string(fin.Codigo()) + ".";
    }
    return {kSinArchivo, detalle, false};
  }

  const std::string queda = " No se importó nada y el archivo queda en la carpeta.";
  SentenciasPermitidas permitidas;
  if (!paso([&] { permitidas = SentenciasDeImportacion(); })) {
    return {kErrorArchivo, paso.UltimoError()->Descripcion() + "." + queda, false};
  }
  // A file larger than the setting allows is refused before it is read.
  std::string lote;
  if (!paso([&] { lote = LeerArchivo(archivo, LargoMaximoDeArchivo()); })) {
    return {kErrorArchivo,
            "No se pudo leer " + archivo + ": " + paso.UltimoError()->Descripcion() + "." + queda,
            false};
  }
  // Nothing of a file that holds anything but what it may is applied: the
  // statements are classified before the database sees any of them.
  if (!paso([&] { ComprobarSentenciasRecibidas(lote, permitidas); })) {
    return {kErrorArchivo,
            "No se importa " + archivo + ": " + paso.UltimoError()->Descripcion() + "." + queda,
            false};
  }

  // An order the station holds already came with an earlier file (one
  // whose import was committed but not deleted, or an upload repeated
  // because it was not confirmed): it is left out, so that each order is
  // imported once. The batch takes the place of the file's bytes.
  int sentencias = 0;
  int nuevos = 0;
  int presentes = 0;
  bool omitir = false;
  EstadoTransferencia fase = kErrorArchivo;
  if (!paso([&] {
        ConvertirEnLote(lote, [&](std::string_view sentencia) {
          ++sentencias;
          if (const std::optional<ClavePedido> clave = ClaveDeCabecera(sentencia)) {
            fase = kErrorBaseDatos;
            omitir = PedidoEnBase(*clave);
            ++(omitir ? presentes : nuevos);
          }
          return !omitir;
        });
      })) {
    if (fase == kErrorArchivo) {
      return {kErrorArchivo,
              "No se pudo leer " + archivo + ": " + paso.UltimoError()->Descripcion() + "." + queda,
              false};
    }
    return {kErrorBaseDatos,
            "No se pudo consultar qué pedidos de " + archivo +
                " ya están en la base: " + paso.UltimoError()->Descripcion() + "." + queda,
            false};
  }
  if (sentencias == 0) {
    return {kErrorArchivo, archivo + " no contiene ninguna sentencia." + queda, false};
  }
  const std::string omitidos =
      presentes == 0 ? std::string()
                     : " " + std::to_string(presentes) + " ya estaban en la base y se omitieron.";
  if (lote.empty()) {
    if (!paso([&] { BorrarArchivo(archivo); })) {
      return {kErrorArchivo,
              "Los pedidos de " + archivo + " ya estaban en la base, pero no se pudo borrarlo: " +
                  paso.UltimoError()->Descripcion() + ".",
              false};
    }
    return {kCompletada, "No se importó nada de " + archivo + "." + omitidos, false};
  }

  const std::vector<ErrorAdo> errores = EjecutarEnTransaccion(lote, &permitidas);
  if (!errores.empty()) {
    return {kErrorBaseDatos,
            "La base de datos rechazó " + archivo + " (" + std::to_string(errores.size()) +
                " errores; el primero: " +
                Abreviado(errores.front().Description, kLargoMensajeBase) + ")." + queda,
            false};
  }

  if (!paso([&] { BorrarArchivo(archivo); })) {
    return {kErrorArchivo,
            "Se importaron los pedidos, pero no se pudo borrar " + archivo + ": " +
                paso.UltimoError()->Descripcion() +
                ". El próximo intento no los importará de nuevo.",
            false};
  }
  return {kCompletada,
          "Se importaron " + std::to_string(nuevos) + " pedidos de " + archivo + "." + omitidos,
          false};
}

}  // namespace

void Recibir() {
  const TurnoDeTransferencia turno;
  FijarUltimoResultado(turno ? Importar() : TransferenciaRechazada());
}

}  // namespace tolvane

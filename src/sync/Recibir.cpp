#include "sync/Recibir.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "components/Texto.h"
#include "components/clsUtiles.h"
#include "components/dialecto/LectorLote.h"
#include "errors/Trampa.h"
#include "os/Archivos.h"
#include "os/Rutas.h"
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

// A statement of the import batch: where it stands in the batch and the line
// of the file it came from.
struct TomadaDelArchivo {
  std::size_t inicio;
  std::size_t largo;
  std::size_t linea;
};

// The line of the file that holds the statement `numero` (from 1) of the
// batch, as the database numbered them; 0 when it cannot tell. A line may
// hold more than one statement, so they are counted as the database split
// them.
std::size_t LineaDeLaSentencia(std::string_view lote,
                               const std::vector<TomadaDelArchivo>& sentencias,
                               std::size_t numero) {
  std::size_t contadas = 0;
  for (const TomadaDelArchivo& deLaLinea : sentencias) {
    LectorLote lector(lote.substr(deLaLinea.inicio, deLaLinea.largo));
    for (SentenciaSqlite sentencia; lector.Siguiente(sentencia);) {
      if (++contadas == numero) return deLaLinea.linea;
    }
  }
  return 0;
}

std::string Rechazo(const std::vector<ErrorAdo>& errores, std::size_t linea,
                    const std::string& archivo) {
  const std::string donde =
      linea == 0 ? archivo : "la línea " + std::to_string(linea) + " de " + archivo;
  const std::string cuantos = errores.size() == 1
                                  ? std::string("1 error: ")
                                  : std::to_string(errores.size()) + " errores; el primero: ";
  return "La base de datos rechazó " + donde + " (" + cuantos +
         Abreviado(errores.front().Description, kLargoMensajeBase) + ").";
}

ResultadoTransferencia Importar() {
  const std::string carpeta = Utiles().AgregarBarra(ubicacion::kCarpetaRecepcion);
  const std::string archivo = carpeta + std::string(ubicacion::kArchivoRecibido);
  const std::string script = carpeta + std::string(ubicacion::kScriptDescarga);
  // How messages name them: as the suite does, and as the files on disk.
  const std::string nombreArchivo = NombreDeRuta(archivo);

  Trampa paso(OmitirFallos());
  // Without the folder there is no script to run, and nothing to share.
  std::optional<Cerrojo> cerrojo;
  if (ExisteCarpeta(carpeta)) {
    if (!paso([&] { cerrojo = TomarCerrojoDeCarpeta(carpeta); })) {
      return {kErrorArchivo,
              "No se pudo bloquear la carpeta " + NombreDeRuta(carpeta) + ": " +
                  paso.UltimoError()->Descripcion() + ". No se importó nada.",
              false};
    }
    if (!cerrojo) return CarpetaOcupada(carpeta, EsperaPorCerrojo());
  }

  const FinDeScript fin = LanzarYEsperar(script);
  if (!fin) return {kScriptNoIniciado, fin.Motivo() + ". No se importó nada.", false};
  if (!ExisteArchivo(archivo)) {
    std::string detalle = "No se recibió " + nombreArchivo + ".";
    if (fin.Codigo() != 0) {
      detalle += " " + NombreDeRuta(script) + " terminó con el código " +
                 std::to_string(fin.Codigo()) + ".";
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
    return {
        kErrorArchivo,
        "No se pudo leer " + nombreArchivo + ": " + paso.UltimoError()->Descripcion() + "." + queda,
        false};
  }
  // Nothing of a file that holds anything but what it may is applied: the
  // statements are classified before the database sees any of them.
  if (!paso([&] { ComprobarSentenciasRecibidas(lote, permitidas); })) {
    return {
        kErrorArchivo,
        "No se importa " + nombreArchivo + ": " + paso.UltimoError()->Descripcion() + "." + queda,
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
  std::vector<TomadaDelArchivo> tomadas;
  std::size_t enLote = 0;
  EstadoTransferencia fase = kErrorArchivo;
  if (!paso([&] {
        ConvertirEnLote(lote, [&](std::string_view sentencia, std::size_t linea) {
          ++sentencias;
          if (const std::optional<ClavePedido> clave = ClaveDeCabecera(sentencia)) {
            fase = kErrorBaseDatos;
            omitir = PedidoEnBase(*clave);
            ++(omitir ? presentes : nuevos);
          }
          if (!omitir) {
            tomadas.push_back({enLote + 2, sentencia.size(), linea});
            enLote += 2 + sentencia.size();
          }
          return !omitir;
        });
      })) {
    if (fase == kErrorArchivo) {
      return {kErrorArchivo,
              "No se pudo leer " + nombreArchivo + ": " + paso.UltimoError()->Descripcion() + "." +
                  queda,
              false};
    }
    return {kErrorBaseDatos,
            "No se pudo consultar qué pedidos de " + nombreArchivo +
                " ya están en la base: " + paso.UltimoError()->Descripcion() + "." + queda,
            false};
  }
  if (sentencias == 0) {
    return {kErrorArchivo, nombreArchivo + " no contiene ninguna sentencia." + queda, false};
  }
  const std::string omitidos =
      presentes == 0   ? std::string()
      : presentes == 1 ? " 1 ya estaba en la base y se omitió."
                       : " " + std::to_string(presentes) + " ya estaban en la base y se omitieron.";
  if (lote.empty()) {
    if (!paso([&] { BorrarArchivo(archivo); })) {
      return {kErrorArchivo,
              "Los pedidos de " + nombreArchivo +
                  " ya estaban en la base, pero no se pudo borrarlo: " +
                  paso.UltimoError()->Descripcion() + ".",
              false};
    }
    return {kCompletada, "No se importó nada de " + nombreArchivo + "." + omitidos, false};
  }

  const std::vector<ErrorAdo> errores = EjecutarEnTransaccion(lote, &permitidas);
  if (!errores.empty()) {
    const std::size_t linea = errores.front().Sentencia == 0
                                  ? 0
                                  : LineaDeLaSentencia(lote, tomadas, errores.front().Sentencia);
    return {kErrorBaseDatos, Rechazo(errores, linea, nombreArchivo) + queda, false};
  }

  if (!paso([&] { BorrarArchivo(archivo); })) {
    return {kErrorArchivo,
            "Se importaron los pedidos, pero no se pudo borrar " + nombreArchivo + ": " +
                paso.UltimoError()->Descripcion() +
                ". El próximo intento no los importará de nuevo.",
            false};
  }
  return {kCompletada,
          "Se " + std::string(nuevos == 1 ? "importó " : "importaron ") +
              Cantidad(nuevos, "pedido", "pedidos") + " de " + nombreArchivo + "." + omitidos,
          false};
}

}  // namespace

void Recibir() {
  const TurnoDeTransferencia turno;
  FijarUltimoResultado(turno ? Importar() : TransferenciaRechazada());
}

}  // namespace tolvane

#include "sync/Recibir.h"

#include <optional>
#include <string>
#include <string_view>

#include "base/Texto.h"
#include "base/Trampa.h"
#include "base/Utilidades.h"
#include "os/Archivos.h"
#include "os/Rutas.h"
#include "sync/Apartados.h"
#include "sync/AplicarPedidos.h"
#include "sync/CerrojoDeCarpeta.h"
#include "sync/CodigosDeExito.h"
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

// A file that is no transfer file would stop every import after it: it is
// set aside with the reason.
std::string NombreDe(const PedidoRechazado& rechazado) {
  if (!rechazado.clave) return "sentencias sin cabecera";
  const ClavePedido& clave = *rechazado.clave;
  return clave.tc + " " + clave.idComprobante + " de la cuenta " + clave.cuenta;
}

// The orders the database refused, in one file with a reason for each.
std::string ApartarRechazados(const Plataforma& sistema,
                              const std::vector<PedidoRechazado>& rechazados) {
  std::vector<std::string> sentencias;
  std::string motivos;
  for (const PedidoRechazado& rechazado : rechazados) {
    sentencias.insert(sentencias.end(), rechazado.sentencias.begin(), rechazado.sentencias.end());
    if (!motivos.empty()) motivos += "\r\n";
    motivos += NombreDe(rechazado) + ": " + rechazado.motivo;
  }
  return ApartarSentencias(sistema, sentencias, motivos);
}

// What an import moved, for the journal; the outcome takes it at the end.
struct Movido {
  long long pedidos = 0;
  long long renglones = 0;
  std::optional<long long> omitidos;
  std::optional<long long> bytes;
  std::string archivo;
  std::optional<int> codigoScript;

  ResultadoTransferencia En(ResultadoTransferencia resultado) const {
    resultado.pedidos = pedidos;
    resultado.renglones = renglones;
    resultado.omitidos = omitidos;
    resultado.bytes = bytes;
    if (bytes) resultado.archivo = archivo;
    resultado.codigoScript = codigoScript;
    return resultado;
  }
};

// Why a received file cannot be applied: it is no transfer file (it is set
// aside), or it could not be read (it stays).
struct FalloDeLectura {
  bool rechazado;
  std::string motivo;
};

// Reads the received file `archivo` into `contenido` and its `pedidos`.
// Nothing of a file that holds anything but what it may is applied: the
// statements are classified before the database sees any of them.
std::optional<FalloDeLectura> LeerRecibido(const Sesion& sesion, const std::string& archivo,
                                           const SentenciasPermitidas& permitidas,
                                           std::string& contenido,
                                           std::vector<PedidoRecibido>& pedidos, Movido& movido) {
  Trampa paso(OmitirFallos());
  // A link or a pipe in the file's place is never read through.
  if (!EsArchivoComun(sesion.Sistema(), archivo))
    return FalloDeLectura{true, "no es un archivo común"};
  // A file larger than the setting allows is refused before it is read.
  const std::uint64_t maximo = LargoMaximoDeArchivo(sesion.Sistema());
  if (LargoDeArchivo(sesion.Sistema(), archivo) > maximo) {
    return FalloDeLectura{true, "tiene más de los " + std::to_string(maximo) +
                                    " bytes permitidos (TOLVANE_MAX_ARCHIVO)"};
  }
  if (!paso([&] { contenido = LeerArchivoComun(sesion.Sistema(), archivo, maximo); })) {
    return FalloDeLectura{false, paso.UltimoError()->Descripcion()};
  }
  movido.bytes = static_cast<long long>(contenido.size());
  // The reader's own refusal says why without saying again what the caller
  // says around it ("<file> no es un archivo de pedidos: ...").
  std::string motivo;
  if (!paso([&] {
        try {
          pedidos = LeerPedidos(contenido, permitidas, sesion.avance.get());
        } catch (const NoEsArchivoDePedidos& error) {
          motivo = error.Motivo();
        }
      })) {
    return FalloDeLectura{true, paso.UltimoError()->Descripcion()};
  }
  if (!motivo.empty()) return FalloDeLectura{true, motivo};
  if (pedidos.empty()) return FalloDeLectura{true, "no contiene ninguna sentencia"};
  return std::nullopt;
}

// `recibido` names it as it came.
ResultadoTransferencia Rechazar(const Plataforma& sistema, const std::string& archivo,
                                const std::string& recibido, const std::string& motivo) {
  const std::string detalle =
      NombreDeRuta(sistema, recibido) + " no es un archivo de pedidos: " + motivo + ".";
  Trampa paso(OmitirFallos());
  std::string apartado;
  if (!paso([&] { apartado = ApartarArchivo(sistema, archivo, detalle); })) {
    return {kErrorArchivo,
            detalle + " No se importó nada, y no se pudo apartarlo: " +
                paso.UltimoError()->Descripcion() + ".",
            false};
  }
  return {kErrorArchivo, detalle + " No se importó nada; se apartó en " + apartado + ".", false};
}

// Applies the file the import claimed, `archivo`, and deletes it once
// applied. Whatever stops it leaves the file in place for the next run. The
// messages name it as it came, `recibido`.
ResultadoTransferencia ImportarReclamado(Sesion& sesion, const std::string& archivo,
                                         const std::string& recibido,
                                         const SentenciasPermitidas& permitidas, Movido& movido) {
  Trampa paso(OmitirFallos());
  const std::string queda =
      " No se importó nada; el archivo queda en " + archivo + " y el próximo intento lo importará.";
  movido.archivo = recibido;
  std::vector<PedidoRecibido> pedidos;
  std::string contenido;
  if (auto fallo = LeerRecibido(sesion, archivo, permitidas, contenido, pedidos, movido)) {
    if (fallo->rechazado) return Rechazar(sesion.Sistema(), archivo, recibido, fallo->motivo);
    return {kErrorArchivo, "No se pudo leer " + archivo + ": " + fallo->motivo + "." + queda,
            false};
  }

  const Aplicacion aplicacion = AplicarPedidos(sesion.Principal(), pedidos, permitidas);
  if (!aplicacion.errores.empty()) {
    return {kErrorBaseDatos,
            "La base de datos rechazó " + NombreDeRuta(sesion.Sistema(), recibido) + " (" +
                std::to_string(aplicacion.errores.size()) + " errores; el primero: " +
                Abreviado(aplicacion.errores.front().Description, kLargoMensajeBase) + ")." + queda,
            false};
  }
  movido.pedidos = aplicacion.nuevos;
  movido.renglones = aplicacion.renglones;
  movido.omitidos = aplicacion.presentes;
  std::string hecho = "Se importaron " + std::to_string(aplicacion.nuevos) + " pedidos de " +
                      NombreDeRuta(sesion.Sistema(), recibido) + ".";
  if (aplicacion.presentes > 0) {
    hecho += " " + std::to_string(aplicacion.presentes) + " ya estaban en la base y se omitieron.";
  }
  if (aplicacion.renglonesPresentes > 0) {
    hecho += " Se omitieron " + std::to_string(aplicacion.renglonesPresentes) +
             " renglones que ya estaban en la base.";
  }
  std::string apartado;
  if (!aplicacion.rechazados.empty() &&
      !paso([&] { apartado = ApartarRechazados(sesion.Sistema(), aplicacion.rechazados); })) {
    return {kErrorArchivo,
            hecho + " La base rechazó " + std::to_string(aplicacion.rechazados.size()) +
                " pedidos, y no se pudieron apartar: " + paso.UltimoError()->Descripcion() +
                ". El archivo queda en " + archivo + " y el próximo intento los reintentará.",
            false};
  }
  if (!paso([&] { BorrarArchivo(sesion.Sistema(), archivo); })) {
    return {kErrorArchivo,
            hecho + " Pero no se pudo borrar " + archivo + ": " +
                paso.UltimoError()->Descripcion() +
                ". El próximo intento no los importará de nuevo.",
            false};
  }
  if (aplicacion.rechazados.empty()) return {kCompletada, hecho, false};
  return {kParcial,
          hecho + " La base rechazó " + std::to_string(aplicacion.rechazados.size()) +
              " pedidos (el primero, " + NombreDe(aplicacion.rechazados.front()) + ": " +
              Abreviado(aplicacion.rechazados.front().motivo, kLargoMensajeBase) +
              "); quedaron apartados en " + apartado + ".",
          false};
}

ResultadoTransferencia Importar(Sesion& sesion, Movido& movido) {
  const std::string carpeta = AgregarBarra(ubicacion::kCarpetaRecepcion);
  const std::string archivo = carpeta + std::string(ubicacion::kArchivoRecibido);
  const std::string script = carpeta + std::string(ubicacion::kScriptDescarga);
  const std::string estado = carpeta + std::string(ubicacion::kSubcarpetaEstado);
  const std::string reclamado = AgregarBarra(estado) + std::string(ubicacion::kArchivoReclamado);

  std::string invalido;
  const std::optional<CodigosDeExito> exito =
      CodigosDeExito::Leer(sesion.Sistema(), "TOLVANE_EXITO_DESCARGAR", invalido);
  if (!exito) return {kConfiguracionInvalida, invalido + " No se importó nada.", false};

  Trampa paso(OmitirFallos());
  // What a received file may do; a setting that says nothing sound stops
  // the import before any file is touched.
  SentenciasPermitidas permitidas;
  if (!paso([&] { permitidas = SentenciasDeImportacion(sesion.Sistema()); })) {
    return {kErrorArchivo, paso.UltimoError()->Descripcion() + ". No se importó nada.", false};
  }
  // Without the folder there is no script to run, and nothing to share.
  std::optional<Cerrojo> cerrojo;
  if (ExisteCarpeta(sesion.Sistema(), carpeta)) {
    if (!paso([&] { cerrojo = TomarCerrojoDeCarpeta(sesion.Sistema(), carpeta); })) {
      return {kErrorArchivo,
              "No se pudo bloquear la carpeta " + carpeta + ": " +
                  paso.UltimoError()->Descripcion() + ". No se importó nada.",
              false};
    }
    if (!cerrojo)
      return CarpetaOcupada(sesion.Sistema(), carpeta, EsperaPorCerrojo(sesion.Sistema()));
  }

  // A file an earlier run claimed and did not finish goes first; the next
  // download waits for the next run.
  if (ExisteArchivo(sesion.Sistema(), reclamado)) {
    ResultadoTransferencia resultado =
        ImportarReclamado(sesion, reclamado, reclamado, permitidas, movido);
    resultado.detalle = "Se retomó un archivo recibido antes. " + resultado.detalle +
                        " La próxima recepción ejecutará " + script + ".";
    return resultado;
  }

  const FinDeScript fin = LanzarYEsperar(sesion.Sistema(), script, cerrojo ? &*cerrojo : nullptr);
  if (!fin) return {kScriptNoIniciado, fin.Motivo() + ". No se importó nada.", false};
  movido.codigoScript = fin.Codigo();
  const std::string codigo = NombreDeRuta(sesion.Sistema(), script) + " terminó con el código " +
                             std::to_string(fin.Codigo());
  if (!HayAlgoEn(sesion.Sistema(), archivo)) {
    std::string detalle = "No se recibió " + NombreDeRuta(sesion.Sistema(), archivo) + ".";
    if (!exito->Incluye(fin.Codigo())) detalle += " " + codigo + ".";
    return {kSinArchivo, detalle, false};
  }
  // A link or a pipe in the file's place is set aside as it is, never read.
  if (!EsArchivoComun(sesion.Sistema(), archivo))
    return Rechazar(sesion.Sistema(), archivo, archivo, "no es un archivo común");
  // A download that failed may have left half a file: never imported.
  if (!exito->Incluye(fin.Codigo())) {
    std::string apartado;
    if (!paso([&] {
          apartado = ApartarArchivo(sesion.Sistema(), archivo, codigo + "; no se importó.");
        })) {
      return {kScriptFallido,
              codigo + "; no se importó " + archivo +
                  ", y no se pudo apartarlo: " + paso.UltimoError()->Descripcion() + ".",
              false};
    }
    return {kScriptFallido, codigo + "; lo que dejó no se importó y quedó en " + apartado + ".",
            false};
  }

  // Claimed under a name of its own, so that a file arriving meanwhile stays
  // for the next run and only the file read here is deleted.
  if (!paso([&] {
        if (!ExisteCarpeta(sesion.Sistema(), estado)) CrearCarpeta(sesion.Sistema(), estado);
        MoverArchivo(sesion.Sistema(), archivo, reclamado);
      })) {
    return {kErrorArchivo,
            "No se pudo tomar " + archivo + ": " + paso.UltimoError()->Descripcion() +
                ". No se importó nada y el archivo queda en la carpeta.",
            false};
  }
  return ImportarReclamado(sesion, reclamado, archivo, permitidas, movido);
}

}  // namespace

ResultadoTransferencia Recibir(Sesion& sesion) {
  const TurnoDeTransferencia turno(sesion);
  if (!turno) return TransferenciaRechazada();
  Movido movido;
  ResultadoTransferencia resultado = movido.En(Importar(sesion, movido));
  resultado.script =
      AgregarBarra(ubicacion::kCarpetaRecepcion) + std::string(ubicacion::kScriptDescarga);
  return resultado;
}

ResultadoTransferencia SimularRecibir(Sesion& sesion) {
  const std::string carpeta = AgregarBarra(ubicacion::kCarpetaRecepcion);
  const std::string recibido = carpeta + std::string(ubicacion::kArchivoRecibido);
  const std::string reclamado = AgregarBarra(carpeta + std::string(ubicacion::kSubcarpetaEstado)) +
                                std::string(ubicacion::kArchivoReclamado);
  // The import takes a file an earlier run claimed before it downloads.
  const std::string archivo = ExisteArchivo(sesion.Sistema(), reclamado) ? reclamado : recibido;
  const std::string nombre = NombreDeRuta(sesion.Sistema(), archivo);
  const std::string sinCambios = " No se cambió nada.";
  if (!HayAlgoEn(sesion.Sistema(), archivo)) {
    return {kSinArchivo,
            "No hay archivo recibido en " + NombreDeRuta(sesion.Sistema(), recibido) + ".", false};
  }
  Trampa paso(OmitirFallos());
  SentenciasPermitidas permitidas;
  if (!paso([&] { permitidas = SentenciasDeImportacion(sesion.Sistema()); })) {
    return {kErrorArchivo, paso.UltimoError()->Descripcion() + "." + sinCambios, false};
  }
  Movido movido;
  movido.archivo = archivo;
  std::vector<PedidoRecibido> pedidos;
  std::string contenido;
  if (auto fallo = LeerRecibido(sesion, archivo, permitidas, contenido, pedidos, movido)) {
    return movido.En({kErrorArchivo,
                      fallo->rechazado
                          ? nombre + " no es un archivo de pedidos: " + fallo->motivo +
                                "; la importación lo apartaría." + sinCambios
                          : "No se pudo leer " + nombre + ": " + fallo->motivo + "." + sinCambios,
                      false});
  }
  const Aplicacion aplicacion = AplicarPedidos(sesion.Principal(), pedidos, permitidas, false);
  movido.pedidos = aplicacion.nuevos;
  movido.renglones = aplicacion.renglones;
  movido.omitidos = aplicacion.presentes;
  ResultadoTransferencia resultado = movido.En({kCompletada, {}, false});
  for (const ErrorAdo& error : aplicacion.errores) {
    resultado.rechazos.push_back(Abreviado(error.Description, kLargoMensajeBase));
  }
  for (const PedidoRechazado& rechazado : aplicacion.rechazados) {
    resultado.rechazos.push_back(NombreDe(rechazado) + ": " +
                                 Abreviado(rechazado.motivo, kLargoMensajeBase));
  }
  if (!aplicacion.errores.empty()) {
    resultado.estado = kErrorBaseDatos;
    resultado.detalle = "La base de datos rechazaría " + nombre +
                        "; la importación no aplicaría nada y lo reintentaría." + sinCambios;
    return resultado;
  }
  if (!aplicacion.rechazados.empty()) resultado.estado = kParcial;
  resultado.detalle = nombre + ": " + std::to_string(aplicacion.nuevos) + " pedidos con " +
                      std::to_string(aplicacion.renglones) + " renglones entrarían, " +
                      std::to_string(aplicacion.presentes) +
                      " ya están en la base y se omitirían, " +
                      std::to_string(aplicacion.rechazados.size()) +
                      " pedidos serían rechazados y apartados." + sinCambios;
  return resultado;
}

}  // namespace tolvane

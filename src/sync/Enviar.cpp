#include "sync/Enviar.h"

#include <string>

#include "components/clsConexion.h"
#include "components/clsUtiles.h"
#include "errors/Trampa.h"
#include "os/Archivos.h"
#include "os/EventosEspaciados.h"
#include "os/Plataforma.h"
#include "os/Rutas.h"
#include "sync/CerrojoDeCarpeta.h"
#include "sync/LanzarYEsperar.h"
#include "sync/LectorPedidos.h"
#include "sync/LoteEnTransaccion.h"
#include "sync/MarcasDeEnvio.h"
#include "sync/PedidosDelArchivo.h"
#include "sync/PedidosEnBase.h"
#include "sync/Resultado.h"
#include "sync/SentenciasPedido.h"
#include "sync/Ubicaciones.h"

namespace tolvane {
namespace {

using enum EstadoTransferencia;

constexpr std::string_view kConsultaPendientes =
    "SELECT * FROM V_MV_CPTE WHERE TC='NP' AND (NROCOMPROBANTEASOCIADO='' OR "
    "NROCOMPROBANTEASOCIADO IS NULL)";

std::string EnCarpeta(std::string_view nombre) {
  return Utiles().AgregarBarra(ubicacion::kCarpetaEnvio) + std::string(nombre);
}

// The order's number is its value: the same query for every order, which
// the database prepares once.
constexpr std::string_view kConsultaRenglones =
    "SELECT * FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE=? AND TC='NP'";

std::string TextoDe(const Recordset& rs, std::string_view campo) {
  return Utiles().NoNulo(rs.Dato(campo)).ATexto();
}

class Exportacion {
 public:
  ResultadoTransferencia Ejecutar();

 private:
  ResultadoTransferencia Subir(const std::string& hecho);
  std::optional<ResultadoTransferencia> TerminarEnvioInterrumpido();
  bool ResolverListo();
  void PonerEnLugar();
  void EscribirArchivoNuevo(Recordset& pedidos);
  void EscribirPedido(Recordset& pedido, Recordset& renglones, ArchivoSalida& salida);
  void Escribir(ArchivoSalida& salida, std::string_view linea);
  template <typename Paso>
  void EnDisco(Paso paso);
  ResultadoTransferencia Fallo(EstadoTransferencia estado, const std::string& que) const;
  void Descartar(const std::string& ruta);

  const std::string archivo_ = EnCarpeta(ubicacion::kArchivoEnvio);
  const std::string nuevo_ = EnCarpeta(ubicacion::kArchivoEnvioNuevo);
  const std::string listo_ = EnCarpeta(ubicacion::kArchivoEnvioListo);
  const std::string marca_ = EnCarpeta(ubicacion::kMarcaSubidaPendiente);
  Trampa paso_{OmitirFallos()};
  // The side a failing step of the file writing or of resolving stands on.
  EstadoTransferencia fase_ = kErrorArchivo;
  MarcasDeEnvio marcas_;
  // The window's messages while the file is written, not after every line.
  EventosEspaciados eventos_;
  int pedidos_ = 0;
  int renglones_ = 0;
};

ResultadoTransferencia Exportacion::Ejecutar() {
  if (!paso_([] {
        if (!ExisteCarpeta(ubicacion::kCarpetaEnvio)) CrearCarpeta(ubicacion::kCarpetaEnvio);
      })) {
    return Fallo(kErrorArchivo,
                 "No se pudo crear la carpeta " + NombreDeRuta(ubicacion::kCarpetaEnvio) + ".");
  }

  std::optional<Cerrojo> cerrojo;
  if (!paso_([&] { cerrojo = TomarCerrojoDeCarpeta(ubicacion::kCarpetaEnvio); })) {
    return Fallo(kErrorArchivo,
                 "No se pudo bloquear la carpeta " + NombreDeRuta(ubicacion::kCarpetaEnvio) + ".");
  }
  if (!cerrojo) return CarpetaOcupada(ubicacion::kCarpetaEnvio, EsperaPorCerrojo());
  if (auto interrumpido = TerminarEnvioInterrumpido()) return *interrumpido;

  // The orders are read and marked in one transaction: a line the point of
  // sale adds to an order meanwhile waits for the marking, and is never
  // left behind under an order marked as sent.
  TransaccionAbierta transaccion;
  if (const auto& errores = transaccion.ErroresAlComenzar(); !errores.empty()) {
    return {kErrorBaseDatos,
            "No se pudieron leer los pedidos pendientes: " + errores.front().Description + ".",
            false};
  }
  Recordset pedidos;
  if (!paso_(
          [&] { Cnn().AbrirRecordset(kConsultaPendientes, pedidos, nullptr, 0, 1, -1, true); })) {
    return Fallo(kErrorBaseDatos, "No se pudieron leer los pedidos pendientes.");
  }
  if (pedidos.Bof()) {
    transaccion.Deshacer();
    // Marked orders whose upload no run has confirmed travel now, even
    // when nothing new came: they are not left waiting for the next order.
    if (!ExisteArchivo(marca_) || !ExisteArchivo(archivo_)) {
      return {kSinPendientes, "No hay pedidos pendientes de envío.", false};
    }
    return Subir("No hay pedidos nuevos; se volvió a subir " + NombreDeRuta(archivo_) +
                 ", cuya subida no se había confirmado.");
  }

  if (!paso_([&] {
        EscribirArchivoNuevo(pedidos);
        MoverArchivo(nuevo_, listo_);
      })) {
    Descartar(nuevo_);
    return Fallo(fase_, "No se pudo escribir el archivo de pedidos " + NombreDeRuta(nuevo_) +
                            "; no se marcó ningún pedido.");
  }

  std::vector<ErrorAdo> errores = EjecutarEnTransaccion([&] { return marcas_.SiguientePieza(); });
  if (errores.empty()) errores = transaccion.Confirmar();
  if (!errores.empty()) {
    MostrarMensaje(errores.front().Description, msgbox::kSoloAceptar, Os().nombreProducto);
    const std::string motivo =
        "No se pudieron marcar los pedidos como enviados: " + errores.front().Description + ".";
    // The marking may have been committed even so, its answer lost on the
    // way; the database says which.
    bool marcados = false;
    if (!paso_([&] { marcados = ResolverListo(); })) {
      return {fase_,
              "No se pudo comprobar si los pedidos quedaron marcados (" +
                  paso_.UltimoError()->Descripcion() + "); " + NombreDeRuta(listo_) +
                  " queda y el próximo envío lo resolverá. No se ejecutó la subida.",
              false};
    }
    if (!marcados) {
      return {kErrorBaseDatos,
              motivo + " No quedó ningún pedido marcado y no se ejecutó la subida.", true};
    }
  } else if (!paso_([&] { PonerEnLugar(); })) {
    return Fallo(kErrorArchivo, "Los pedidos quedaron marcados y completos en " +
                                    NombreDeRuta(listo_) +
                                    ", pero no se pudo ponerlo en lugar de " +
                                    NombreDeRuta(archivo_) + "; el próximo envío lo hará.");
  }

  return Subir("Se " + std::string(pedidos_ == 1 ? "envió " : "enviaron ") +
               Cantidad(pedidos_, "pedido", "pedidos") + " con " +
               Cantidad(renglones_, "renglón", "renglones") + ".");
}

// Runs the upload script on PEDIDOS.TXT; only its exit code 0 confirms the
// upload, and only then does PEDIDOS.PENDIENTE go.
ResultadoTransferencia Exportacion::Subir(const std::string& hecho) {
  const std::string script = EnCarpeta(ubicacion::kScriptSubida);
  const FinDeScript fin = LanzarYEsperar(script);
  const std::string quedan = " Los pedidos quedan en " + NombreDeRuta(archivo_) +
                             " y el próximo envío los subirá de nuevo.";
  if (!fin) return {kScriptNoIniciado, fin.Motivo() + "." + quedan, false};
  if (fin.Codigo() != 0) {
    return {kScriptFallido,
            NombreDeRuta(script) + " terminó con el código " + std::to_string(fin.Codigo()) + "." +
                quedan,
            false};
  }
  if (!paso_([&] { BorrarArchivo(marca_); })) {
    return Fallo(kErrorArchivo, "La subida terminó bien, pero no se pudo borrar " +
                                    NombreDeRuta(marca_) +
                                    ": el próximo envío repetiría estos pedidos.");
  }
  return {kCompletada, hecho, false};
}

// What a run that died or failed half-way left behind. A NUEVO file was
// never complete and is simply written over. A LISTO file is complete, but
// its orders may or may not have been marked: resolved before anything else.
std::optional<ResultadoTransferencia> Exportacion::TerminarEnvioInterrumpido() {
  if (!ExisteArchivo(listo_) || paso_([&] { ResolverListo(); })) return std::nullopt;
  return Fallo(fase_, "No se pudo resolver " + NombreDeRuta(listo_) +
                          ", que dejó un envío interrumpido; no se envió nada.");
}

// The marking of a run is one transaction: either every order of LISTO has
// been marked, and the file becomes PEDIDOS.TXT, or none of its new orders
// has, and the file goes. Orders of an earlier unconfirmed file that LISTO
// carries are marked already, so one order still pending decides. True when
// the file was put in place.
bool Exportacion::ResolverListo() {
  fase_ = kErrorArchivo;
  const std::vector<PedidoDelArchivo> pedidos =
      AgruparPorPedido(LeerSentencias(LeerArchivo(listo_)));
  fase_ = kErrorBaseDatos;
  bool marcados = true;
  for (const PedidoDelArchivo& pedido : pedidos) {
    if (pedido.clave && PedidoPendiente(*pedido.clave)) {
      marcados = false;
      break;
    }
  }
  fase_ = kErrorArchivo;
  if (!marcados) {
    BorrarArchivo(listo_);
    return false;
  }
  PonerEnLugar();
  return true;
}

// The marked orders become the file to upload; PEDIDOS.PENDIENTE stands
// before the file does, so that no run can take it for an uploaded one.
void Exportacion::PonerEnLugar() {
  if (!ExisteArchivo(marca_)) {
    ArchivoSalida marca(marca_, ArchivoSalida::Modo::kReemplazar, {.sincronizar = true});
    marca.EscribirLinea(archivo_ + " tiene pedidos cuya subida no se confirmó.");
    marca.Cerrar();
  }
  MoverArchivo(listo_, archivo_);
}

// The whole next transfer file, closed and on disk, under its temporary name.
// It starts with the orders of a file whose upload was not confirmed.
void Exportacion::EscribirArchivoNuevo(Recordset& pedidos) {
  fase_ = kErrorArchivo;
  ArchivoSalida salida(nuevo_, ArchivoSalida::Modo::kReemplazar, {.sincronizar = true});
  if (ExisteArchivo(marca_) && ExisteArchivo(archivo_)) {
    const std::string anterior = LeerArchivo(archivo_);
    salida.EscribirBytes(anterior);
    if (!anterior.ends_with('\n')) salida.EscribirBytes("\r\n");
    eventos_.Procesar();
  } else {
    Escribir(salida, "");
  }
  Recordset renglones;
  for (fase_ = kErrorBaseDatos; !pedidos.Eof(); pedidos.MoveNext()) {
    EscribirPedido(pedidos, renglones, salida);
  }
  fase_ = kErrorArchivo;
  salida.Cerrar();
}

// A failure of `paso` is one of the disk's, in the middle of reading the
// database.
template <typename Paso>
void Exportacion::EnDisco(Paso paso) {
  const EstadoTransferencia anterior = fase_;
  fase_ = kErrorArchivo;
  paso();
  fase_ = anterior;
}

void Exportacion::EscribirPedido(Recordset& pedido, Recordset& renglones, ArchivoSalida& salida) {
  const std::string id = TextoDe(pedido, "IdComprobante");
  const std::string cuenta = TextoDe(pedido, "Cuenta");
  EnDisco([&] { marcas_.Agregar(id, cuenta); });
  Escribir(salida, LineaCabecera(pedido));
  ++pedidos_;
  const Valor numero(id);
  Cnn().AbrirRecordset(kConsultaRenglones, {&numero, 1}, renglones);
  for (; !renglones.Eof(); renglones.MoveNext()) {
    Escribir(salida, LineaRenglon(renglones));
    ++renglones_;
  }
}

// Reading the database comes before and after every line written.
void Exportacion::Escribir(ArchivoSalida& salida, std::string_view linea) {
  EnDisco([&] {
    salida.EscribirLinea(linea);
    eventos_.Procesar();
  });
}

ResultadoTransferencia Exportacion::Fallo(EstadoTransferencia estado,
                                          const std::string& que) const {
  return {estado, que + " " + paso_.UltimoError()->Descripcion(), false};
}

void Exportacion::Descartar(const std::string& ruta) {
  Trampa limpieza(OmitirFallos());
  limpieza([&] {
    if (ExisteArchivo(ruta)) BorrarArchivo(ruta);
  });
}

}  // namespace

void Enviar() {
  const TurnoDeTransferencia turno;
  FijarUltimoResultado(turno ? Exportacion().Ejecutar() : TransferenciaRechazada());
}

}  // namespace tolvane

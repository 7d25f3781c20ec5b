#include "sync/Enviar.h"

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/ErrorEjecucion.h"
#include "base/Texto.h"
#include "base/Trampa.h"
#include "base/Utilidades.h"
#include "os/Archivos.h"
#include "os/EventosEspaciados.h"
#include "os/Plataforma.h"
#include "os/Rutas.h"
#include "sesion/Avance.h"
#include "sync/CerrojoDeCarpeta.h"
#include "sync/CodigosDeExito.h"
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
  return AgregarBarra(ubicacion::kCarpetaEnvio) + std::string(nombre);
}

std::string EnEstado(std::string_view nombre) {
  return AgregarBarra(EnCarpeta(ubicacion::kSubcarpetaEstado)) + std::string(nombre);
}

// The station database of this run, as its export state records it.
std::string BaseDeEstaEstacion(const Enlace& enlace) {
  return "Servidor=" + enlace.Servidor + ";BaseDeDatos=" + enlace.BaseDeDatos;
}

// The keys of the pending orders, and one order by its key, for an export
// that reads them one by one.
constexpr std::string_view kConsultaClavesPendientes =
    "SELECT IDCOMPROBANTE, CUENTA FROM V_MV_CPTE WHERE TC='NP' AND (NROCOMPROBANTEASOCIADO='' OR "
    "NROCOMPROBANTEASOCIADO IS NULL)";
constexpr std::string_view kConsultaPedido =
    "SELECT * FROM V_MV_CPTE WHERE TC='NP' AND IDCOMPROBANTE=? AND CUENTA=?";

// The order's number is its value: the same query for every order, which
// the database prepares once.
constexpr std::string_view kConsultaRenglones =
    "SELECT * FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE=? AND TC='NP'";

// The errors of a value that the file cannot carry, as against a failing
// query or a missing field, which stop the export.
bool ValorQueElArchivoNoLleva(const ErrorEjecucion& error) {
  return error.Numero() == nro_error::kDesbordamiento ||
         error.Numero() == nro_error::kTiposNoCoinciden ||
         error.Numero() == nro_error::kUsoNoValidoDeNull;
}

std::string TextoDe(const Recordset& rs, std::string_view campo,
                    const ConfiguracionRegional& regional) {
  return NoNulo(rs.Dato(campo)).ATexto(regional);
}

// The side a failing step stood on, told by the error itself: one met while
// reading the database in the middle of writing the file is the database's
// (ErrorAlLeer), one of the disk met in the middle of reading stays the
// disk's (ErrorAlEscribir).
class ErrorAlLeer : public ErrorEjecucion {
 public:
  explicit ErrorAlLeer(const ErrorEjecucion& error) : ErrorEjecucion(error) {}
};
class ErrorAlEscribir : public ErrorEjecucion {
 public:
  explicit ErrorAlEscribir(const ErrorEjecucion& error) : ErrorEjecucion(error) {}
};

template <typename Paso>
void DeLaBase(Paso paso) {
  try {
    paso();
  } catch (const ErrorAlEscribir&) {
    throw;
  } catch (const ErrorAlLeer&) {
    throw;
  } catch (const ErrorEjecucion& error) {
    throw ErrorAlLeer(error);
  }
}

template <typename Paso>
void EnDisco(Paso paso) {
  try {
    paso();
  } catch (const ErrorAlEscribir&) {
    throw;
  } catch (const ErrorEjecucion& error) {
    throw ErrorAlEscribir(error);
  }
}

class Exportacion {
 public:
  explicit Exportacion(Sesion& sesion)
      : sesion_(sesion), sistema_(sesion.Sistema()), lineas_(sesion.Sistema().regional) {}
  ResultadoTransferencia Ejecutar();
  // The file Ejecutar would write, written to `destino` instead; nothing else
  // changes.
  ResultadoTransferencia Simular(const std::string& destino);
  // What this run moved, for the journal.
  void Anotar(ResultadoTransferencia& resultado, const std::string& archivo) const;

 private:
  ResultadoTransferencia Subir(const std::string& hecho);
  std::string TomarEstado();
  std::optional<ResultadoTransferencia> TerminarEnvioInterrumpido();
  bool ResolverListo();
  void PonerEnLugar();
  bool AbrirPendientes(Recordset& pedidos, bool& pedidoAPedido);
  bool EscribirPendientes(Recordset& pedidos, bool pedidoAPedido, const std::string& ruta);
  void EscribirArchivoNuevo(Recordset* pedidos, const std::string& ruta);
  void EscribirPedidoAPedido(Recordset& renglones, ArchivoSalida& salida);
  void Retener(const std::string& id, const std::string& cuenta, const ErrorEjecucion& error);
  void EscribirPedido(Recordset& pedido, Recordset& renglones, ArchivoSalida& salida);
  void Escribir(ArchivoSalida& salida, std::string_view linea);
  ResultadoTransferencia Fallo(EstadoTransferencia estado, const std::string& que) const;
  // The failure of the last step, on the side it stood.
  ResultadoTransferencia Fallo(const std::string& que) const;
  void Descartar(const std::string& ruta);
  std::string Retenidos() const;

  Sesion& sesion_;
  const Plataforma& sistema_;
  const std::string archivo_ = EnCarpeta(ubicacion::kArchivoEnvio);
  const std::string nuevo_ = EnEstado(ubicacion::kArchivoEnvioNuevo);
  const std::string listo_ = EnEstado(ubicacion::kArchivoEnvioListo);
  const std::string marca_ = EnEstado(ubicacion::kMarcaSubidaPendiente);
  const std::string base_ = EnEstado(ubicacion::kBaseDelEnvio);
  // The side the last failing step stood on, from its error.
  EstadoTransferencia ladoDelFallo_ = kErrorArchivo;
  Trampa paso_{[this](const ErrorEjecucion& error) {
    ladoDelFallo_ =
        dynamic_cast<const ErrorAlLeer*>(&error) != nullptr ? kErrorBaseDatos : kErrorArchivo;
    return Decision::kContinuar;
  }};
  // The export folder's, held by the upload script too.
  const Cerrojo* cerrojo_ = nullptr;
  std::optional<CodigosDeExito> exito_;
  // Made afresh with every attempt at the file.
  std::optional<MarcasDeEnvio> marcas_;
  // The window's messages while the file is written, not after every line.
  EventosEspaciados eventos_{sistema_};
  int pedidos_ = 0;
  int renglones_ = 0;
  std::unordered_set<std::string> numerosEscritos_;
  LineasDelArchivo lineas_;
  // The orders left pending because the file cannot carry them, named.
  std::vector<std::string> retenidos_;
  std::optional<int> codigoScript_;
  // A preview marks nothing: no order waits to be marked.
  bool simulacion_ = false;
};

ResultadoTransferencia Exportacion::Ejecutar() {
  std::string invalido;
  exito_ = CodigosDeExito::Leer(sesion_.Sistema(), "TOLVANE_EXITO_SUBIR", invalido);
  if (!exito_) return {kConfiguracionInvalida, invalido + " No se envió nada.", false};

  if (!paso_([this] {
        if (!ExisteCarpeta(sistema_, ubicacion::kCarpetaEnvio))
          CrearCarpeta(sistema_, ubicacion::kCarpetaEnvio);
      })) {
    return Fallo(kErrorArchivo, "No se pudo crear la carpeta " +
                                    NombreDeRuta(sistema_, ubicacion::kCarpetaEnvio) + ".");
  }

  std::optional<Cerrojo> cerrojo;
  if (!paso_(
          [&] { cerrojo = TomarCerrojoDeCarpeta(sesion_.Sistema(), ubicacion::kCarpetaEnvio); })) {
    return Fallo(kErrorArchivo, "No se pudo bloquear la carpeta " +
                                    NombreDeRuta(sistema_, ubicacion::kCarpetaEnvio) + ".");
  }
  if (!cerrojo)
    return CarpetaOcupada(sistema_, ubicacion::kCarpetaEnvio, EsperaPorCerrojo(sistema_));
  cerrojo_ = &*cerrojo;
  std::string otraBase;
  if (!paso_([&] { otraBase = TomarEstado(); })) {
    return Fallo(kErrorArchivo, "No se pudo leer el estado del envío en " +
                                    EnCarpeta(ubicacion::kSubcarpetaEstado) + ".");
  }
  if (!otraBase.empty()) {
    return {kErrorArchivo,
            "La carpeta " + std::string(ubicacion::kCarpetaEnvio) +
                " tiene un envío sin terminar de otra base de datos (" + otraBase + "); esta es " +
                BaseDeEstaEstacion(sesion_.Principal()) +
                ". No se hizo nada. Cada base de datos necesita su propia carpeta de envío: "
                "en esta máquina, un TOLVANE_RAIZ distinto para cada una.",
            false};
  }
  if (auto interrumpido = TerminarEnvioInterrumpido()) return *interrumpido;

  // The orders are read and marked in one transaction: a line the point of
  // sale adds to an order meanwhile waits for the marking, and is never
  // left behind under an order marked as sent.
  TransaccionAbierta transaccion(sesion_.Principal());
  if (const auto& errores = transaccion.ErroresAlComenzar(); !errores.empty()) {
    return {kErrorBaseDatos,
            "No se pudieron leer los pedidos pendientes: " + errores.front().Description + ".",
            false};
  }
  Recordset pedidos;
  bool pedidoAPedido = false;
  if (!AbrirPendientes(pedidos, pedidoAPedido)) {
    return Fallo(kErrorBaseDatos, "No se pudieron leer los pedidos pendientes.");
  }
  if (!pedidoAPedido && pedidos.Bof()) {
    transaccion.Deshacer();
    // Marked orders whose upload no run has confirmed travel now, even
    // when nothing new came: they are not left waiting for the next order.
    if (!ExisteArchivo(sistema_, marca_) || !ExisteArchivo(sistema_, archivo_)) {
      return {kSinPendientes, "No hay pedidos pendientes de envío.", false};
    }
    return Subir("No hay pedidos nuevos; se volvió a subir " + NombreDeRuta(sistema_, archivo_) +
                 ", cuya subida no se había confirmado.");
  }

  if (!EscribirPendientes(pedidos, pedidoAPedido, nuevo_) ||
      !paso_([&] { MoverArchivo(sistema_, nuevo_, listo_); })) {
    Descartar(nuevo_);
    return Fallo("No se pudo escribir el archivo de pedidos " + NombreDeRuta(sistema_, nuevo_) +
                 "; no se marcó ningún pedido.");
  }
  if (pedidos_ == 0) {
    transaccion.Deshacer();
    Descartar(listo_);
    return {kParcial, "No se envió ningún pedido." + Retenidos(), false};
  }

  std::vector<ErrorAdo> errores = EjecutarUnaAUnaEnTransaccion(sesion_.Principal(), [&] {
    return marcas_->MarcarSiguiente(sesion_.Principal().conexion().MotorAbierto());
  });
  if (errores.empty()) errores = transaccion.Confirmar();
  if (!errores.empty()) {
    MostrarMensaje(sesion_.Sistema(), errores.front().Description, msgbox::kSoloAceptar,
                   sesion_.Sistema().nombreProducto, sesion_.Secretos());
    const std::string motivo =
        "No se pudieron marcar los pedidos como enviados: " + errores.front().Description + ".";
    // The marking may have been committed even so, its answer lost on the
    // way; the database says which.
    bool marcados = false;
    if (!paso_([&] { marcados = ResolverListo(); })) {
      return {ladoDelFallo_,
              "No se pudo comprobar si los pedidos quedaron marcados (" +
                  paso_.UltimoError()->Descripcion() + "); " + NombreDeRuta(sistema_, listo_) +
                  " queda y el próximo envío lo resolverá. No se ejecutó la subida.",
              false};
    }
    if (!marcados) {
      return {kErrorBaseDatos,
              motivo + " No quedó ningún pedido marcado y no se ejecutó la subida.", true};
    }
  } else if (!paso_([&] { PonerEnLugar(); })) {
    return Fallo(kErrorArchivo,
                 "Los pedidos quedaron marcados y completos en " + NombreDeRuta(sistema_, listo_) +
                     ", pero no se pudo ponerlo en lugar de " + NombreDeRuta(sistema_, archivo_) +
                     "; el próximo envío lo hará.");
  }

  ResultadoTransferencia subida =
      Subir("Se " + std::string(pedidos_ == 1 ? "envió " : "enviaron ") +
            Cantidad(pedidos_, "pedido", "pedidos") + " con " +
            Cantidad(renglones_, "renglón", "renglones") + ".");
  if (subida.estado == kCompletada && !retenidos_.empty()) {
    subida.estado = kParcial;
    subida.detalle += Retenidos();
  }
  return subida;
}

// Opens the pending orders. A pending order with a value that cannot be read
// stops the query at its row: the orders are then read one by one
// (`pedidoAPedido`). False when they cannot be read at all.
bool Exportacion::AbrirPendientes(Recordset& pedidos, bool& pedidoAPedido) {
  pedidoAPedido = false;
  if (paso_([&] { sesion_.Principal().AbrirRecordset(kConsultaPendientes, pedidos); })) {
    return true;
  }
  pedidoAPedido = ValorQueElArchivoNoLleva(*paso_.UltimoError());
  return pedidoAPedido;
}

// The file of the pending orders, written to `ruta`. A value that cannot be
// read met while fetching the rows means reading them again one by one.
bool Exportacion::EscribirPendientes(Recordset& pedidos, bool pedidoAPedido,
                                     const std::string& ruta) {
  const auto escribir = [&] { EscribirArchivoNuevo(pedidoAPedido ? nullptr : &pedidos, ruta); };
  if (paso_(escribir)) return true;
  if (pedidoAPedido || ladoDelFallo_ != kErrorBaseDatos ||
      !ValorQueElArchivoNoLleva(*paso_.UltimoError())) {
    return false;
  }
  pedidoAPedido = true;
  return paso_(escribir);
}

// Whether the local file `ruta` lies in the folder `carpeta` (suite path) or
// below it, links followed.
bool Dentro(const Plataforma& sistema, const std::string& ruta, std::string_view carpeta) {
  std::error_code error;
  const std::filesystem::path archivo = std::filesystem::weakly_canonical(ruta, error);
  const std::filesystem::path base =
      std::filesystem::weakly_canonical(RutaLocal(sistema, carpeta), error);
  auto parte = archivo.begin();
  for (const auto& pieza : base) {
    if (pieza.empty()) continue;
    if (parte == archivo.end() || *parte != pieza) return false;
    ++parte;
  }
  return true;
}

ResultadoTransferencia Exportacion::Simular(const std::string& destino) {
  simulacion_ = true;
  // The preview leaves the transfer folders as they are, whatever path it
  // is given.
  if (Dentro(sistema_, destino, ubicacion::kCarpetaEnvio) ||
      Dentro(sistema_, destino, ubicacion::kCarpetaRecepcion)) {
    return {kErrorArchivo,
            "La vista previa no escribe en las carpetas de transferencia: indique otro archivo "
            "que " +
                destino + ".",
            false};
  }
  const std::string sinCambios = " No se marcó nada ni se ejecutó ningún script.";
  std::string aviso;
  if (ExisteArchivo(sistema_, listo_)) {
    aviso = " Antes, el envío resolvería " + NombreDeRuta(sistema_, listo_) +
            ", que dejó un envío interrumpido.";
  }
  Recordset pedidos;
  bool pedidoAPedido = false;
  if (!AbrirPendientes(pedidos, pedidoAPedido)) {
    return Fallo(kErrorBaseDatos, "No se pudieron leer los pedidos pendientes.");
  }
  const bool sinConfirmar = ExisteArchivo(sistema_, marca_) && ExisteArchivo(sistema_, archivo_);
  if (!pedidoAPedido && pedidos.Bof() && !sinConfirmar) {
    return {kSinPendientes, "No hay pedidos pendientes de envío: no se escribiría nada." + aviso,
            false};
  }
  if (!EscribirPendientes(pedidos, pedidoAPedido, destino)) {
    return Fallo("No se pudo escribir " + destino + ".");
  }
  std::string hecho = "Se escribió en " + destino +
                      " el archivo que se enviaría: " + std::to_string(pedidos_) +
                      " pedidos nuevos con " + std::to_string(renglones_) + " renglones";
  if (sinConfirmar) {
    hecho += ", tras los de " + NombreDeRuta(sistema_, archivo_) + ", cuya subida no se confirmó";
  }
  hecho += ".";
  if (retenidos_.empty()) return {kCompletada, hecho + sinCambios + aviso, false};
  return {kParcial, hecho + Retenidos() + sinCambios + aviso, false};
}

std::string Exportacion::Retenidos() const {
  std::string texto = " " + std::to_string(retenidos_.size()) +
                      " pedidos quedan pendientes porque el archivo no puede llevar uno de sus "
                      "valores; corríjalos y el próximo envío los llevará:";
  for (const std::string& retenido : retenidos_) texto += " " + retenido + ";";
  texto.back() = '.';
  return texto;
}

// Runs the upload script on PEDIDOS.TXT; only an exit code counted as
// success (TOLVANE_EXITO_SUBIR) confirms the upload, and only then does
// PEDIDOS.PENDIENTE go.
ResultadoTransferencia Exportacion::Subir(const std::string& hecho) {
  const std::string script = EnCarpeta(ubicacion::kScriptSubida);
  const FinDeScript fin = LanzarYEsperar(sesion_.Sistema(), script, cerrojo_);
  if (fin) codigoScript_ = fin.Codigo();
  const std::string quedan = " Los pedidos quedan en " + NombreDeRuta(sistema_, archivo_) +
                             " y el próximo envío los subirá de nuevo.";
  if (!fin) return {kScriptNoIniciado, fin.Motivo() + "." + quedan, false};
  if (!exito_->Incluye(fin.Codigo())) {
    return {kScriptFallido,
            NombreDeRuta(sistema_, script) + " terminó con el código " +
                std::to_string(fin.Codigo()) + "." + quedan,
            false};
  }
  if (!paso_([&] { BorrarArchivo(sistema_, marca_); })) {
    return Fallo(kErrorArchivo, "La subida terminó bien, pero no se pudo borrar " +
                                    NombreDeRuta(sistema_, marca_) +
                                    ": el próximo envío repetiría estos pedidos.");
  }
  return {kCompletada, hecho, false};
}

// Makes the export state this database's, unless another database's export
// is under way in the folder (a LISTO or PENDIENTE file of it): then returns
// that database, and nothing is touched. State files an earlier version left
// in the folder itself move into the state subfolder first.
std::string Exportacion::TomarEstado() {
  for (const std::string_view nombre :
       {ubicacion::kArchivoEnvioNuevo, ubicacion::kArchivoEnvioListo,
        ubicacion::kMarcaSubidaPendiente}) {
    if (ExisteArchivo(sistema_, EnCarpeta(nombre)) && !ExisteArchivo(sistema_, EnEstado(nombre))) {
      MoverArchivo(sistema_, EnCarpeta(nombre), EnEstado(nombre));
    }
  }
  const std::string esta = BaseDeEstaEstacion(sesion_.Principal());
  std::optional<std::string> registrada;
  if (ExisteArchivo(sistema_, base_)) {
    registrada = LeerArchivoComun(sistema_, base_);
    while (!registrada->empty() && (registrada->back() == '\n' || registrada->back() == '\r')) {
      registrada->pop_back();
    }
    if (IgualesSinMayusculas(*registrada, esta)) return {};
  }
  if (registrada && (ExisteArchivo(sistema_, listo_) || ExisteArchivo(sistema_, marca_)))
    return *registrada;
  ArchivoSalida base(sistema_, base_, ArchivoSalida::Modo::kReemplazar,
                     {.sinEnlaces = true, .sincronizar = true});
  base.EscribirLinea(esta);
  base.Cerrar();
  return {};
}

// What a run that died or failed half-way left behind. A NUEVO file was
// never complete and is simply written over. A LISTO file is complete, but
// its orders may or may not have been marked: resolved before anything else.
std::optional<ResultadoTransferencia> Exportacion::TerminarEnvioInterrumpido() {
  if (!ExisteArchivo(sistema_, listo_) || paso_([&] { ResolverListo(); })) return std::nullopt;
  return Fallo("No se pudo resolver " + NombreDeRuta(sistema_, listo_) +
               ", que dejó un envío interrumpido; no se envió nada.");
}

// The marking of a run is one transaction: either every order of LISTO has
// been marked, and the file becomes PEDIDOS.TXT, or none of its new orders
// has, and the file goes. Orders of an earlier unconfirmed file that LISTO
// carries are marked already, so one order still pending decides. True when
// the file was put in place.
bool Exportacion::ResolverListo() {
  const std::vector<PedidoDelArchivo> pedidos =
      AgruparPorPedido(LeerSentencias(LeerArchivoComun(sistema_, listo_)));
  bool marcados = true;
  DeLaBase([&] {
    for (const PedidoDelArchivo& pedido : pedidos) {
      if (pedido.clave && PedidoPendiente(sesion_.Principal(), *pedido.clave)) {
        marcados = false;
        break;
      }
    }
  });
  if (!marcados) {
    BorrarArchivo(sistema_, listo_);
    return false;
  }
  PonerEnLugar();
  return true;
}

// The marked orders become the file to upload; PEDIDOS.PENDIENTE stands
// before the file does, so that no run can take it for an uploaded one.
void Exportacion::PonerEnLugar() {
  if (!ExisteArchivo(sistema_, marca_)) {
    ArchivoSalida marca(sistema_, marca_, ArchivoSalida::Modo::kReemplazar,
                        {.sinEnlaces = true, .sincronizar = true});
    marca.EscribirLinea(archivo_ + " tiene pedidos cuya subida no se confirmó.");
    marca.Cerrar();
  }
  MoverArchivo(sistema_, listo_, archivo_);
}

// The whole next transfer file, closed and on disk, under its temporary name.
// It starts with the orders of a file whose upload was not confirmed.
void Exportacion::EscribirArchivoNuevo(Recordset* pedidos, const std::string& ruta) {
  marcas_.emplace(sistema_);
  pedidos_ = 0;
  renglones_ = 0;
  numerosEscritos_.clear();
  retenidos_.clear();
  // A preview's file is the caller's, wherever it points.
  ArchivoSalida salida(sistema_, ruta, ArchivoSalida::Modo::kReemplazar,
                       {.sinEnlaces = !simulacion_, .sincronizar = !simulacion_});
  if (ExisteArchivo(sistema_, marca_) && ExisteArchivo(sistema_, archivo_)) {
    const std::string anterior = LeerArchivoComun(sistema_, archivo_);
    salida.EscribirBytes(anterior);
    if (!anterior.ends_with('\n')) salida.EscribirBytes("\r\n");
    eventos_.Procesar();
  } else {
    Escribir(salida, "");
  }
  Recordset renglones;
  DeLaBase([&] {
    if (pedidos == nullptr) {
      EscribirPedidoAPedido(renglones, salida);
    } else {
      for (; !pedidos->Eof(); pedidos->MoveNext()) EscribirPedido(*pedidos, renglones, salida);
    }
  });
  salida.Cerrar();
  TerminarAvance(sesion_.avance.get());
}

// Each pending order read on its own by its key, so that one whose row
// cannot be read stays pending, named, and the others travel.
void Exportacion::EscribirPedidoAPedido(Recordset& renglones, ArchivoSalida& salida) {
  Recordset claves;
  sesion_.Principal().AbrirRecordset(kConsultaClavesPendientes, claves);
  Recordset pedido;
  for (; !claves.Eof(); claves.MoveNext()) {
    const std::string id = TextoDe(claves, "IdComprobante", sesion_.Sistema().regional);
    const std::string cuenta = TextoDe(claves, "Cuenta", sesion_.Sistema().regional);
    const Valor clave[] = {Valor(id), Valor(cuenta)};
    try {
      sesion_.Principal().AbrirRecordset(kConsultaPedido, clave, pedido);
    } catch (const ErrorEjecucion& error) {
      if (!ValorQueElArchivoNoLleva(error)) throw;
      Retener(id, cuenta, error);
      continue;
    }
    if (!pedido.Eof()) EscribirPedido(pedido, renglones, salida);
  }
}

void Exportacion::Retener(const std::string& id, const std::string& cuenta,
                          const ErrorEjecucion& error) {
  retenidos_.push_back("NP " + id + " de la cuenta " + cuenta + " (" + error.Descripcion() + ")");
}

// An order's statements are all made before any goes into the file: one
// holding a value the file cannot carry (an amount too large, a value of the
// wrong kind) stays pending, named, and the others travel. The lines of a
// number go once, after the first of its headers: they are chosen by number.
void Exportacion::EscribirPedido(Recordset& pedido, Recordset& renglones, ArchivoSalida& salida) {
  const std::string id = TextoDe(pedido, "IdComprobante", sesion_.Sistema().regional);
  const std::string cuenta = TextoDe(pedido, "Cuenta", sesion_.Sistema().regional);
  const bool conRenglones = !numerosEscritos_.contains(id);
  std::vector<std::string> lineas;
  try {
    lineas.push_back(lineas_.Cabecera(pedido));
    if (conRenglones) {
      const Valor numero(id);
      sesion_.Principal().AbrirRecordset(kConsultaRenglones, {&numero, 1}, renglones);
      for (; !renglones.Eof(); renglones.MoveNext()) lineas.push_back(lineas_.Renglon(renglones));
    }
  } catch (const ErrorEjecucion& error) {
    if (!ValorQueElArchivoNoLleva(error)) throw;
    Retener(id, cuenta, error);
    return;
  }
  if (!simulacion_) EnDisco([&] { marcas_->Agregar(id, cuenta); });
  for (const std::string& linea : lineas) Escribir(salida, linea);
  if (conRenglones) numerosEscritos_.insert(id);
  ++pedidos_;
  renglones_ += static_cast<int>(lineas.size()) - 1;
  InformarAvance(sesion_.avance.get(), "sentencias escritas", pedidos_ + renglones_);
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

ResultadoTransferencia Exportacion::Fallo(const std::string& que) const {
  return Fallo(ladoDelFallo_, que);
}

void Exportacion::Anotar(ResultadoTransferencia& resultado, const std::string& archivo) const {
  resultado.pedidos = pedidos_;
  resultado.renglones = renglones_;
  if (!simulacion_) resultado.script = EnCarpeta(ubicacion::kScriptSubida);
  resultado.codigoScript = codigoScript_;
  // A file counts once this run wrote or uploaded it.
  if (pedidos_ == 0 && !codigoScript_ && !simulacion_) return;
  std::error_code error;
  const auto bytes = std::filesystem::file_size(RutaLocal(sistema_, archivo), error);
  if (!error) {
    resultado.archivo = archivo;
    resultado.bytes = static_cast<long long>(bytes);
  }
}

void Exportacion::Descartar(const std::string& ruta) {
  Trampa limpieza(OmitirFallos());
  limpieza([&] {
    if (ExisteArchivo(sistema_, ruta)) BorrarArchivo(sistema_, ruta);
  });
}

}  // namespace

ResultadoTransferencia SimularEnviar(Sesion& sesion, const std::string& destino) {
  Exportacion exportacion(sesion);
  ResultadoTransferencia resultado = exportacion.Simular(destino);
  exportacion.Anotar(resultado, destino);
  return resultado;
}

ResultadoTransferencia Enviar(Sesion& sesion) {
  const TurnoDeTransferencia turno(sesion);
  if (!turno) return TransferenciaRechazada();
  Exportacion exportacion(sesion);
  ResultadoTransferencia resultado = exportacion.Ejecutar();
  exportacion.Anotar(resultado, EnCarpeta(ubicacion::kArchivoEnvio));
  return resultado;
}

}  // namespace tolvane

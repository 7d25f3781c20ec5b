#include "sync/Enviar.h"

#include <string>

#include "components/clsConexion.h"
#include "components/clsUtiles.h"
#include "errors/Trampa.h"
#include "os/Archivos.h"
#include "os/Plataforma.h"
#include "sync/LanzarYEsperar.h"
#include "sync/LoteEnTransaccion.h"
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

std::string Literal(const std::string& valor) {
  return Cnn().FormatearValor(valor, "'");
}

std::string ConsultaRenglones(const std::string& idComprobante) {
  return "SELECT * FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE=" + Literal(idComprobante) +
         " AND TC='NP'";
}

std::string SentenciaMarca(const std::string& idComprobante, const std::string& cuenta) {
  return " UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE IDCOMPROBANTE=" +
         Literal(idComprobante) + " AND CUENTA=" + Literal(cuenta) + " AND TC='NP'";
}

std::string TextoDe(const Recordset& rs, std::string_view campo) {
  return Utiles().NoNulo(rs.Dato(campo)).ATexto();
}

class Exportacion {
 public:
  ResultadoTransferencia Ejecutar();

 private:
  void EscribirArchivoNuevo(Recordset& pedidos);
  void EscribirPedido(Recordset& pedido, Recordset& renglones, ArchivoSalida& salida);
  void Escribir(ArchivoSalida& salida, std::string_view linea);
  ResultadoTransferencia Fallo(EstadoTransferencia estado, const std::string& que) const;
  void Descartar(const std::string& ruta);

  const std::string archivo_ = EnCarpeta(ubicacion::kArchivoEnvio);
  const std::string nuevo_ = EnCarpeta(ubicacion::kArchivoEnvioNuevo);
  const std::string marca_ = EnCarpeta(ubicacion::kMarcaSubidaPendiente);
  Trampa paso_{OmitirFallos()};
  // The side a failing step of the file writing stands on.
  EstadoTransferencia fase_ = kErrorArchivo;
  std::string loteMarcas_;
  int pedidos_ = 0;
  int renglones_ = 0;
};

ResultadoTransferencia Exportacion::Ejecutar() {
  if (!paso_([] {
        if (!ExisteCarpeta(ubicacion::kCarpetaEnvio)) CrearCarpeta(ubicacion::kCarpetaEnvio);
      })) {
    return Fallo(kErrorArchivo,
                 "No se pudo crear la carpeta " + std::string(ubicacion::kCarpetaEnvio) + ".");
  }

  Recordset pedidos;
  if (!paso_(
          [&] { Cnn().AbrirRecordset(kConsultaPendientes, pedidos, nullptr, 0, 1, -1, true); })) {
    return Fallo(kErrorBaseDatos, "No se pudieron leer los pedidos pendientes.");
  }
  if (pedidos.Bof()) return {kSinPendientes, "No hay pedidos pendientes de envío.", false};

  if (!paso_([&] { EscribirArchivoNuevo(pedidos); })) {
    Descartar(nuevo_);
    return Fallo(fase_, "No se pudo escribir el archivo de pedidos " + nuevo_ +
                            "; no se marcó ningún pedido.");
  }

  const bool habiaMarca = ExisteArchivo(marca_);
  if (!habiaMarca && !paso_([&] {
        ArchivoSalida marca(marca_, ArchivoSalida::Modo::kReemplazar);
        marca.EscribirLinea(archivo_ + " tiene pedidos cuya subida no se confirmó.");
        marca.Cerrar();
      })) {
    Descartar(nuevo_);
    return Fallo(kErrorArchivo, "No se pudo crear " + marca_ + "; no se marcó ningún pedido.");
  }

  const std::vector<ErrorAdo> errores = EjecutarEnTransaccion(loteMarcas_);
  if (!errores.empty()) {
    MostrarMensaje(errores.front().Description, msgbox::kSoloAceptar, Os().nombreProducto);
    Descartar(nuevo_);
    if (!habiaMarca) Descartar(marca_);
    return {kErrorBaseDatos,
            "No se pudieron marcar los pedidos como enviados: " + errores.front().Description +
                ". No quedó ningún pedido marcado y no se ejecutó la subida.",
            true};
  }

  if (!paso_([&] { MoverArchivo(nuevo_, archivo_); })) {
    return Fallo(kErrorArchivo, "Los pedidos quedaron marcados y completos en " + nuevo_ +
                                    ", pero no se pudo ponerlo en lugar de " + archivo_ + ".");
  }

  const std::string script = EnCarpeta(ubicacion::kScriptSubida);
  const FinDeScript fin = LanzarYEsperar(script);
  const std::string quedan =
      " Los pedidos quedan en " + archivo_ + " y se incluirán de nuevo en el próximo envío.";
  if (!fin) return {kScriptNoIniciado, fin.Motivo() + "." + quedan, false};
  if (fin.Codigo() != 0) {
    return {kScriptFallido,
            script + " terminó con el código " + std::to_string(fin.Codigo()) + "." + quedan,
            false};
  }
  if (!paso_([&] { BorrarArchivo(marca_); })) {
    return Fallo(kErrorArchivo, "La subida terminó bien, pero no se pudo borrar " + marca_ +
                                    ": el próximo envío repetiría estos pedidos.");
  }
  return {kCompletada,
          "Se enviaron " + std::to_string(pedidos_) + " pedidos con " + std::to_string(renglones_) +
              " renglones.",
          false};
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
    ProcesarEventos();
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

void Exportacion::EscribirPedido(Recordset& pedido, Recordset& renglones, ArchivoSalida& salida) {
  const std::string id = TextoDe(pedido, "IdComprobante");
  loteMarcas_ += "\r\n" + SentenciaMarca(id, TextoDe(pedido, "Cuenta"));
  Escribir(salida, LineaCabecera(pedido));
  ++pedidos_;
  Cnn().AbrirRecordset(ConsultaRenglones(id), renglones, nullptr, 0, 1, -1, true);
  for (; !renglones.Eof(); renglones.MoveNext()) {
    Escribir(salida, LineaRenglon(renglones));
    ++renglones_;
  }
}

// Reading the database comes before and after every line written.
void Exportacion::Escribir(ArchivoSalida& salida, std::string_view linea) {
  const EstadoTransferencia anterior = fase_;
  fase_ = kErrorArchivo;
  salida.EscribirLinea(linea);
  ProcesarEventos();
  fase_ = anterior;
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

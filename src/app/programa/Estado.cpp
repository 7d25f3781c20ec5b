#include "app/programa/Estado.h"

#include <filesystem>

#include "app/programa/LecturaBitacora.h"
#include "app/programa/LugaresDeEstado.h"
#include "base/Texto.h"
#include "base/Utilidades.h"
#include "components/conexion/Enlace.h"
#include "os/Archivos.h"
#include "os/Rutas.h"
#include "startup/CodigoSalida.h"
#include "sync/LectorPedidos.h"
#include "sync/PedidosDelArchivo.h"

namespace tolvane {
namespace {

using namespace std::chrono;

constexpr std::string_view kPendientes =
    "SELECT COUNT(*) AS N FROM V_MV_CPTE WHERE TC='NP' AND (NROCOMPROBANTEASOCIADO='' OR "
    "NROCOMPROBANTEASOCIADO IS NULL)";
constexpr std::string_view kRenglonesPendientes =
    "SELECT COUNT(*) AS N FROM V_MV_CPTEINSUMOS WHERE TC='NP' AND IDCOMPROBANTE IN (SELECT "
    "IDCOMPROBANTE FROM V_MV_CPTE WHERE TC='NP' AND (NROCOMPROBANTEASOCIADO='' OR "
    "NROCOMPROBANTEASOCIADO IS NULL))";

long long Contar(Enlace& cnn, std::string_view consulta) {
  Recordset rs;
  cnn.AbrirRecordset(consulta, rs);
  return rs.Eof() ? 0 : rs.Dato("N").AEntero(cnn.Sistema().regional);
}

system_clock::time_point Modificado(const std::filesystem::path& local) {
  std::error_code error;
  const auto momento = std::filesystem::last_write_time(local, error);
  if (error) return {};
  return std::chrono::time_point_cast<system_clock::duration>(
      std::chrono::file_clock::to_sys(momento));
}

// The file `ruta` with the orders and lines it holds; nullopt when missing.
std::optional<EstadoEstacion::Archivo> Describir(const Plataforma& sistema,
                                                 const std::string& ruta) {
  const std::filesystem::path local = RutaLocal(sistema, ruta);
  std::error_code error;
  if (!std::filesystem::is_regular_file(local, error)) return std::nullopt;
  EstadoEstacion::Archivo archivo;
  archivo.ruta = ruta;
  archivo.modificado = Modificado(local);
  archivo.bytes = static_cast<long long>(std::filesystem::file_size(local, error));
  try {
    for (const PedidoDelArchivo& pedido :
         AgruparPorPedido(LeerSentencias(LeerArchivo(sistema, ruta)))) {
      if (pedido.clave) ++archivo.pedidos;
      archivo.renglones +=
          static_cast<long long>(pedido.sentencias.size()) - (pedido.clave ? 1 : 0);
    }
  } catch (const ErrorEjecucion& fallo) {
    archivo.error = fallo.Descripcion();
  }
  return archivo;
}

std::vector<EstadoEstacion::Archivo> Apartados(const Plataforma& sistema) {
  std::vector<EstadoEstacion::Archivo> apartados;
  const std::string carpeta = lugar::CarpetaApartados();
  std::error_code error;
  for (const auto& entrada :
       std::filesystem::directory_iterator(RutaLocal(sistema, carpeta), error)) {
    if (!entrada.is_regular_file(error)) continue;
    // A reason is no file of its own.
    if (entrada.path().filename().string().ends_with(lugar::kSufijoMotivo)) continue;
    if (auto archivo = Describir(sistema, carpeta + entrada.path().filename().string())) {
      apartados.push_back(std::move(*archivo));
    }
  }
  return apartados;
}

bool EsDeLaEstacion(const RegistroDeEjecucion& r, const EstadoEstacion& e) {
  return IgualesSinMayusculas(r.base, e.base) && IgualesSinMayusculas(r.servidor, e.servidor);
}

bool EsTransferencia(const RegistroDeEjecucion& r) {
  return !r.simulacion && (r.operacion == "enviar" || r.operacion == "recibir");
}

// Whether a transfer's outcome needs a person: a failure, and a run that
// went through but set orders aside or kept them pending (exit 11). A
// download that brought no new file (its script ended well) and a run that
// found the folder busy are the everyday life of a scheduled station: the
// next run goes on.
bool NecesitaAtencion(const RegistroDeEjecucion& r) {
  switch (static_cast<CodigoSalida>(r.codigo)) {
    case CodigoSalida::kExito:
    case CodigoSalida::kCarpetaOcupada:
      return false;
    case CodigoSalida::kSinArchivo:
      return r.codigoScript.value_or(1) != 0;
    default:
      return true;
  }
}

void Avisar(EstadoEstacion& e, system_clock::time_point ahora) {
  for (const char* operacion : {"enviar", "recibir"}) {
    for (auto r = e.ultimas.rbegin(); r != e.ultimas.rend(); ++r) {
      if (!EsTransferencia(*r) || r->operacion != operacion) continue;
      if (NecesitaAtencion(*r)) {
        e.codigo |= codigo_estado::kUltimaFallida;
        e.avisos.push_back("La última ejecución de " + r->operacion + " (" + FechaIso(r->inicio) +
                           ") terminó con el código " + std::to_string(r->codigo) + ": " +
                           r->mensaje);
      }
      break;
    }
  }
  if (e.subidaSinConfirmar && ahora - e.subidaSinConfirmar->modificado > hours(24)) {
    e.codigo |= codigo_estado::kSubidaAntigua;
    e.avisos.push_back("La subida de " + e.subidaSinConfirmar->ruta + " no se confirmó desde " +
                       FechaIso(e.subidaSinConfirmar->modificado) + ": revise Subir.cmd.");
  }
  if (!e.apartados.empty()) {
    e.codigo |= codigo_estado::kArchivoApartado;
    const bool uno = e.apartados.size() == 1;
    e.avisos.push_back(std::to_string(e.apartados.size()) +
                       (uno ? " archivo recibido o de pedidos rechazados apartado en "
                            : " archivos recibidos o de pedidos rechazados apartados en ") +
                       lugar::CarpetaApartados() + ": su _MOTIVO.TXT dice por qué.");
  }
  if (e.codigo != 0) e.codigo |= codigo_estado::kBase;
}

std::string Linea(const EstadoEstacion::Archivo& a) {
  std::string linea = a.ruta + ": " + Cantidad(a.pedidos, "pedido", "pedidos") + ", " +
                      Cantidad(a.renglones, "renglón", "renglones") + ", " +
                      Cantidad(a.bytes, "byte", "bytes") + ", del " + FechaIso(a.modificado);
  if (!a.error.empty()) linea += " (no se puede leer: " + a.error + ")";
  return linea;
}

ValorJson Numero(long long n) {
  return n;
}

std::string ArchivoEnJson(const std::optional<EstadoEstacion::Archivo>& a) {
  if (!a) return "null";
  ObjetoJson objeto = {{"ruta", a->ruta},
                       {"pedidos", Numero(a->pedidos)},
                       {"renglones", Numero(a->renglones)},
                       {"bytes", Numero(a->bytes)},
                       {"modificado", FechaIso(a->modificado)}};
  if (!a->error.empty()) objeto.emplace_back("error", a->error);
  return LineaJson(objeto);
}

template <typename T, typename F>
std::string ListaJson(const std::vector<T>& elementos, F comoJson) {
  std::string lista = "[";
  for (const T& elemento : elementos) {
    if (lista.size() > 1) lista += ',';
    lista += comoJson(elemento);
  }
  return lista + "]";
}

}  // namespace

EstadoEstacion LeerEstado(const Plataforma& sistema, Enlace& cnn, system_clock::time_point ahora) {
  EstadoEstacion e;
  e.servidor = cnn.Servidor;
  e.base = cnn.BaseDeDatos;
  e.pedidosPendientes = Contar(cnn, kPendientes);
  e.renglonesPendientes = Contar(cnn, kRenglonesPendientes);
  if (ExisteArchivo(sistema, lugar::MarcaSubidaPendiente())) {
    e.subidaSinConfirmar = Describir(sistema, lugar::ArchivoEnviado());
    if (e.subidaSinConfirmar) {
      // The upload waits since the marker was set, not since the file changed.
      e.subidaSinConfirmar->modificado =
          Modificado(RutaLocal(sistema, lugar::MarcaSubidaPendiente()));
    }
  }
  e.envioInterrumpido = Describir(sistema, lugar::EnvioInterrumpido());
  // A file an import claimed goes before the one a download left.
  e.recibido = Describir(sistema, lugar::ArchivoReclamado());
  if (!e.recibido) e.recibido = Describir(sistema, lugar::ArchivoRecibido());
  e.apartados = Apartados(sistema);
  e.bitacora = ArchivoDeBitacora(sistema);
  for (RegistroDeEjecucion& r : LeerBitacora(sistema)) {
    if (EsDeLaEstacion(r, e)) e.ultimas.push_back(std::move(r));
  }
  if (e.ultimas.size() > kUltimasEjecuciones) {
    e.ultimas.erase(e.ultimas.begin(),
                    e.ultimas.end() - static_cast<std::ptrdiff_t>(kUltimasEjecuciones));
  }
  Avisar(e, ahora);
  return e;
}

std::string EstadoEnTexto(const EstadoEstacion& e) {
  std::string texto =
      "Estación " + e.base + (e.servidor.empty() ? "" : " en " + e.servidor) +
      "\nPendientes de envío: " + Cantidad(e.pedidosPendientes, "pedido", "pedidos") + ", " +
      Cantidad(e.renglonesPendientes, "renglón", "renglones") + "\n";
  texto += "Subida sin confirmar: " +
           (e.subidaSinConfirmar ? Linea(*e.subidaSinConfirmar) : std::string("ninguna")) + "\n";
  if (e.envioInterrumpido) {
    texto +=
        "Envío interrumpido (lo resuelve el próximo envío): " + Linea(*e.envioInterrumpido) + "\n";
  }
  texto += "Archivo recibido sin importar: " +
           (e.recibido ? Linea(*e.recibido) : std::string("ninguno")) + "\n";
  texto += "Archivos apartados: " + std::to_string(e.apartados.size()) + "\n";
  for (const auto& a : e.apartados) texto += "  " + Linea(a) + "\n";
  texto += "Últimas ejecuciones:\n";
  if (e.ultimas.empty()) texto += "  ninguna en " + e.bitacora.string() + "\n";
  for (const auto& r : e.ultimas) {
    texto += "  " + FechaIso(r.inicio) + " " + r.operacion + (r.simulacion ? " (simulada)" : "") +
             " código " + std::to_string(r.codigo) + ": " + r.mensaje + "\n";
  }
  for (const auto& aviso : e.avisos) texto += "ATENCIÓN: " + aviso + "\n";
  if (e.avisos.empty()) texto += "Nada requiere atención.\n";
  return texto;
}

std::string EstadoEnJson(const EstadoEstacion& e) {
  std::string json =
      "{\"servidor\":" + CadenaJson(e.servidor) + ",\"base\":" + CadenaJson(e.base) +
      ",\"pedidos_pendientes\":" + std::to_string(e.pedidosPendientes) +
      ",\"renglones_pendientes\":" + std::to_string(e.renglonesPendientes) +
      ",\"subida_sin_confirmar\":" + ArchivoEnJson(e.subidaSinConfirmar) +
      ",\"envio_interrumpido\":" + ArchivoEnJson(e.envioInterrumpido) +
      ",\"recibido\":" + ArchivoEnJson(e.recibido) + ",\"apartados\":" +
      ListaJson(e.apartados, [](const EstadoEstacion::Archivo& a) { return ArchivoEnJson(a); }) +
      ",\"ultimas\":" +
      ListaJson(e.ultimas, [](const RegistroDeEjecucion& r) { return LineaDeRegistro(r); }) +
      ",\"avisos\":" + ListaJson(e.avisos, CadenaJson) + ",\"codigo\":" + std::to_string(e.codigo) +
      "}";
  return json;
}

}  // namespace tolvane

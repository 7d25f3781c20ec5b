/*
 * Gathers a station's state for `estado` without changing anything. LeerEstado counts pending
 * orders through two queries on the open link, describes the transfer files and the set-aside
 * folder (counting orders by reading each file a part at a time), and replays the run journal into
 * one history per transfer operation. Juzgar and Avisar then turn those into warnings and
 * exit-code bits. The order matters: Avisar reads what Juzgar, Apartados and the journal already
 * left in the same EstadoEstacion, including earlier entries of ilegibles. EstadoEnTexto and
 * EstadoEnJson only render a finished EstadoEstacion: the text quotes every outside name with
 * Citado, and the JSON relies on TextoJson to replace invalid UTF-8.
 */
#include "app/programa/Estado.h"

#include <deque>
#include <filesystem>
#include <map>

#include "app/programa/Citar.h"
#include "app/programa/ConteoDePedidos.h"
#include "app/programa/Json.h"
#include "app/programa/LecturaBitacora.h"
#include "app/programa/LugaresDeEstado.h"
#include "base/Texto.h"
#include "base/Utilidades.h"
#include "components/conexion/Enlace.h"
#include "os/Archivos.h"
#include "os/Rutas.h"
#include "startup/CodigoSalida.h"
#include "sync/LectorPedidos.h"
#include "sync/SentenciasRecibidas.h"

namespace tolvane {
namespace {

using namespace std::chrono;
namespace fs = std::filesystem;

// Orders of type NP whose associated voucher number is empty or NULL are the ones still waiting to
// be sent.
constexpr std::string_view kPendientes =
    "SELECT COUNT(*) AS N FROM V_MV_CPTE WHERE TC='NP' AND (NROCOMPROBANTEASOCIADO='' OR "
    "NROCOMPROBANTEASOCIADO IS NULL)";
// The lines of those same orders, found by their voucher id through a subquery with the same
// condition.
constexpr std::string_view kRenglonesPendientes =
    "SELECT COUNT(*) AS N FROM V_MV_CPTEINSUMOS WHERE TC='NP' AND IDCOMPROBANTE IN (SELECT "
    "IDCOMPROBANTE FROM V_MV_CPTE WHERE TC='NP' AND (NROCOMPROBANTEASOCIADO='' OR "
    "NROCOMPROBANTEASOCIADO IS NULL))";

// Reads the N column of the COUNT's single row. An empty result counts as 0, and the number is
// parsed with the connection system's regional settings.
long long Contar(Enlace& cnn, std::string_view consulta) {
  Recordset rs;
  cnn.AbrirRecordset(consulta, rs);
  return rs.Eof() ? 0 : rs.Dato("N").AEntero(cnn.Sistema().regional);
}

// The folder of the suite path `ruta` (below its drive) that stands as
// something other than a folder (a link): nothing is read through it.
std::optional<std::string> CarpetaQueNoLoEs(const Plataforma& sistema, std::string_view ruta) {
  // The search starts after the second backslash, so the drive is skipped. For "C:\A\B\F.TXT" it
  // checks "C:\A" and then "C:\A\B", never the file itself. A path without any backslash checks
  // nothing, because npos + 1 wraps to 0 and the next find fails.
  for (std::size_t barra = ruta.find('\\', ruta.find('\\') + 1); barra != std::string_view::npos;
       barra = ruta.find('\\', barra + 1)) {
    const std::string carpeta(ruta.substr(0, barra));
    std::error_code error;
    // symlink_status does not follow links, so a link to a folder shows up as a link and not as a
    // directory. Errors are swallowed: a missing folder gives a status that does not exist, and it
    // is skipped.
    const fs::file_status estado = fs::symlink_status(RutaLocal(sistema, carpeta), error);
    if (fs::exists(estado) && !fs::is_directory(estado)) return carpeta;
  }
  return std::nullopt;
}

// The file `ruta` (as the suite names it; `local` on this system) with the
// orders and lines it holds; nullopt when nothing stands there.
std::optional<EstadoEstacion::Archivo> Describir(const Plataforma& sistema, const std::string& ruta,
                                                 const fs::path& local) {
  std::error_code error;
  // symlink_status makes a dangling link count as something standing there, so it is reported
  // rather than ignored.
  if (!fs::exists(fs::symlink_status(local, error))) return std::nullopt;
  EstadoEstacion::Archivo archivo;
  archivo.ruta = ruta;
  // The parent folders are checked before anything is opened, so no byte is read through a link.
  if (const std::optional<std::string> carpeta = CarpetaQueNoLoEs(sistema, ruta)) {
    archivo.error =
        "la carpeta " + *carpeta + " no es una carpeta (es un enlace): no se lee a través de ella";
    archivo.ilegible = true;
    return archivo;
  }
  // Any ErrorEjecucion raised while opening, sizing or reading the file ends in the outer catch
  // and marks the file ilegible.
  try {
    ArchivoPorPartes origen(sistema, local);
    archivo.bytes = static_cast<long long>(origen.Largo());
    archivo.modificado = origen.Modificado();
    // What no import reads is not counted either.
    if (const std::uint64_t maximo = LargoMaximoDeArchivo(sistema); origen.Largo() > maximo) {
      archivo.error = "tiene más de los " + std::to_string(maximo) +
                      " bytes que se leen (TOLVANE_MAX_ARCHIVO): no se cuentan sus pedidos";
      return archivo;
    }
    try {
      const ConteoDePedidos conteo = ContarPedidos(origen);
      archivo.pedidos = conteo.pedidos;
      archivo.renglones = conteo.renglones;
    } catch (const NoEsArchivoDePedidos& fallo) {
      archivo.error = fallo.Descripcion();
    }
  } catch (const ErrorEjecucion& fallo) {
    archivo.error = fallo.Descripcion();
    archivo.ilegible = true;
  }
  return archivo;
}

// Resolves the suite path to this system's path before describing it.
std::optional<EstadoEstacion::Archivo> Describir(const Plataforma& sistema,
                                                 const std::string& ruta) {
  return Describir(sistema, ruta, RutaLocal(sistema, ruta));
}

// What was set aside; a folder that is no folder (a link) is not looked
// into, and is what cannot be read.
std::vector<EstadoEstacion::Archivo> Apartados(const Plataforma& sistema, EstadoEstacion& e) {
  std::vector<EstadoEstacion::Archivo> apartados;
  const std::string carpeta = lugar::CarpetaApartados();
  // A linked set-aside folder is reported straight into ilegibles, and nothing inside it is
  // listed.
  if (const auto enlazada = CarpetaQueNoLoEs(sistema, carpeta)) {
    e.ilegibles.push_back("No se mira dentro de " + Citado(*enlazada) +
                          ": no es una carpeta (es un enlace).");
    return apartados;
  }
  std::error_code error;
  // Given an error_code, the constructor does not throw: a missing or unreadable folder just
  // yields an empty loop.
  for (const auto& entrada : fs::directory_iterator(RutaLocal(sistema, carpeta), error)) {
    const std::string nombre = entrada.path().filename().string();
    // A reason is no file of its own.
    if (entrada.is_directory(error) && !entrada.is_symlink(error)) continue;
    if (nombre.ends_with(lugar::kSufijoMotivo)) continue;
    if (auto archivo = Describir(sistema, carpeta + nombre, entrada.path())) {
      apartados.push_back(std::move(*archivo));
    }
  }
  return apartados;
}

// The station as the journal names it: the journal keeps text as valid
// UTF-8 (TextoJson).
struct EstacionDelDiario {
  // Both names go through ComoEnJson, so they match the journal's stored form even when they hold
  // bytes that are not UTF-8 (both sides then carry U+FFFD).
  explicit EstacionDelDiario(const EstadoEstacion& e)
      : base(ComoEnJson(e.base)), servidor(ComoEnJson(e.servidor)) {}
  bool Es(const RegistroDeEjecucion& r) const {
    // Comparison ignores case in both the database and the server name.
    return IgualesSinMayusculas(r.base, base) && IgualesSinMayusculas(r.servidor, servidor);
  }
  std::string base;
  std::string servidor;
};

bool EsTransferencia(const RegistroDeEjecucion& r) {
  // Simulated runs and all other operations never enter the transfer histories or the last-run
  // warnings.
  return !r.simulacion && (r.operacion == "enviar" || r.operacion == "recibir");
}

// Whether a transfer went through: it moved what there was (or there was
// nothing), maybe setting orders aside (exit 11), or its download found
// nothing new with a script that ended well.
bool Completada(const RegistroDeEjecucion& r) {
  // A code outside the named values falls to default and counts as not completed.
  switch (static_cast<CodigoSalida>(r.codigo)) {
    case CodigoSalida::kExito:
    case CodigoSalida::kParcial:
      return true;
    case CodigoSalida::kSinArchivo:
      // A download without a recorded script code counts as not completed, because value_or(1)
      // treats it as a failed script.
      return r.codigoScript.value_or(1) == 0;
    default:
      return false;
  }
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
      // As in Completada, a missing script code is treated as a failed script, so the run needs
      // attention.
      return r.codigoScript.value_or(1) != 0;
    default:
      return true;
  }
}

// What the journal tells of one operation of the station, run after run.
struct HistoriaDeOperacion {
  system_clock::time_point primera;
  std::optional<system_clock::time_point> completada;
  int ocupadas = 0;  // the last runs in a row that found the folder busy
  // Start of the first run in the current busy streak.
  system_clock::time_point ocupadaDesde;
};

// The station's runs of the journal, read line by line: the last ones, and
// of each transfer operation what its warnings need.
void LeerBitacoraDe(const Plataforma& sistema, EstadoEstacion& e,
                    std::map<std::string, HistoriaDeOperacion>& historias) {
  // Keeps only this station's latest kUltimasEjecuciones runs; pop_front drops the oldest once
  // there are more.
  std::deque<RegistroDeEjecucion> ultimas;
  const EstacionDelDiario estacion(e);
  std::vector<std::string> ilegibles = RecorrerBitacora(sistema, [&](RegistroDeEjecucion&& r) {
    if (!estacion.Es(r)) return;
    if (EsTransferencia(r)) {
      // try_emplace creates the history on the operation's first run, and primera keeps that run's
      // start.
      auto [historia, nueva] = historias.try_emplace(r.operacion);
      HistoriaDeOperacion& h = historia->second;
      if (nueva) h.primera = r.inicio;
      // Each completed run overwrites the value, so completada ends as the end of the last
      // completed run the journal holds.
      if (Completada(r)) h.completada = r.fin;
      if (r.codigo == static_cast<int>(CodigoSalida::kCarpetaOcupada)) {
        // The post-increment sets ocupadaDesde only on the first run of a streak, and any other
        // exit code resets the streak. Busy, busy, success, busy leaves ocupadas at 1, dated from
        // the last run.
        if (h.ocupadas++ == 0) h.ocupadaDesde = r.inicio;
      } else {
        h.ocupadas = 0;
      }
    }
    ultimas.push_back(std::move(r));
    if (ultimas.size() > kUltimasEjecuciones) ultimas.pop_front();
  });
  e.ultimas.assign(std::make_move_iterator(ultimas.begin()),
                   std::make_move_iterator(ultimas.end()));
  // The journal's unreadable lines are added after anything Apartados already put there.
  for (std::string& ilegible : ilegibles) e.ilegibles.push_back(std::move(ilegible));
}

std::string Ocupantes(const std::vector<Ocupante>& ocupantes) {
  // An empty list still yields a phrase, so the warning sentence stays whole.
  if (ocupantes.empty()) return "ahora no la ocupa ningún proceso que este usuario pueda ver";
  std::string texto = ocupantes.size() == 1 ? "la ocupa el proceso " : "la ocupan los procesos ";
  for (std::size_t i = 0; i < ocupantes.size(); ++i) {
    // The last name is joined with " y " and the others with commas: "1 «a», 2 «b» y 3 «c»".
    if (i > 0) texto += i + 1 == ocupantes.size() ? " y " : ", ";
    texto += std::to_string(ocupantes[i].pid) + " " + Citado(ocupantes[i].programa);
  }
  return texto;
}

void Juzgar(const Plataforma& sistema, EstadoEstacion& e,
            const std::map<std::string, HistoriaDeOperacion>& historias,
            system_clock::time_point ahora) {
  // Comes from the environment and defaults to 24. Zero or less turns the no-transfer warning off.
  const int horas =
      SegundosDeVariable(*sistema.ambiente, "TOLVANE_ALERTA_HORAS", kAlertaHorasPorDefecto);
  for (const auto& [operacion, h] : historias) {
    // Warns after at least kVecesOcupada runs in a row found the folder busy, or when a shorter
    // streak began more than kTiempoOcupada ago. For example, two busy runs whose streak began 90
    // minutes ago qualify.
    if (h.ocupadas >= kVecesOcupada ||
        (h.ocupadas > 0 && ahora - h.ocupadaDesde > kTiempoOcupada)) {
      const std::string carpeta(lugar::CarpetaDe(operacion));
      e.ocupadas.push_back({operacion, carpeta, h.ocupadas, h.ocupadaDesde,
                            OcupantesDe(sistema, lugar::CerrojoDe(carpeta))});
    }
    // Measured from the last completed run, or from the operation's first run in the journal when
    // none completed. That second case is what nunca records.
    const system_clock::time_point desde = h.completada.value_or(h.primera);
    // With 24 hours and a last completion 25 hours ago, the operation is listed.
    if (horas > 0 && ahora - desde > hours(horas)) {
      e.sinTransferir.push_back({operacion, desde, !h.completada, horas});
    }
  }
}

void NotarSiIlegible(EstadoEstacion& e, const EstadoEstacion::Archivo& archivo) {
  if (archivo.ilegible) {
    e.ilegibles.push_back("No se puede leer " + Citado(archivo.ruta) + ": " +
                          Citado(archivo.error) + ".");
  }
}

void Avisar(EstadoEstacion& e, system_clock::time_point ahora) {
  // For each operation, only its most recent transfer among the kept runs is judged; the break
  // stops at the first match found from the end. An operation with no run among the last
  // kUltimasEjecuciones gets no warning here.
  for (const char* operacion : {"enviar", "recibir"}) {
    for (auto r = e.ultimas.rbegin(); r != e.ultimas.rend(); ++r) {
      if (!EsTransferencia(*r) || r->operacion != operacion) continue;
      if (NecesitaAtencion(*r)) {
        e.codigo |= codigo_estado::kUltimaFallida;
        e.avisos.push_back("La última ejecución de " + r->operacion + " (" + FechaIso(r->inicio) +
                           ") terminó con el código " + std::to_string(r->codigo) + ": " +
                           Citado(r->mensaje));
      }
      break;
    }
  }
  // The age counts from the marker's date, which LeerEstado put into modificado.
  if (e.subidaSinConfirmar && ahora - e.subidaSinConfirmar->modificado > hours(24)) {
    e.codigo |= codigo_estado::kSubidaAntigua;
    e.avisos.push_back("La subida de " + Citado(e.subidaSinConfirmar->ruta) +
                       " no se confirmó desde " + FechaIso(e.subidaSinConfirmar->modificado) +
                       ": revise Subir.cmd.");
  }
  if (!e.apartados.empty()) {
    e.codigo |= codigo_estado::kArchivoApartado;
    const bool uno = e.apartados.size() == 1;
    e.avisos.push_back(std::to_string(e.apartados.size()) +
                       (uno ? " archivo recibido o de pedidos rechazados apartado en "
                            : " archivos recibidos o de pedidos rechazados apartados en ") +
                       Citado(lugar::CarpetaApartados()) + ": su _MOTIVO.TXT dice por qué.");
  }
  // Unreadable files are noted only now, after the set-aside folder and journal messages already
  // in ilegibles, so every such message follows those.
  for (const std::optional<EstadoEstacion::Archivo>* archivo :
       {&e.subidaSinConfirmar, &e.envioInterrumpido, &e.recibido}) {
    if (*archivo) NotarSiIlegible(e, **archivo);
  }
  for (const EstadoEstacion::Archivo& archivo : e.apartados) NotarSiIlegible(e, archivo);
  // kIlegible is set if anything at all was noted, whether a file, a folder or a journal line.
  if (!e.ilegibles.empty()) e.codigo |= codigo_estado::kIlegible;
  for (const std::string& ilegible : e.ilegibles) e.avisos.push_back(ilegible);
  for (const EstadoEstacion::CarpetaOcupada& o : e.ocupadas) {
    e.codigo |= codigo_estado::kCarpetaOcupada;
    e.avisos.push_back("La carpeta " + Citado(o.carpeta) + " estuvo ocupada por otro programa en " +
                       (o.ejecuciones == 1
                            ? std::string("la última ejecución")
                            : "las últimas " + std::to_string(o.ejecuciones) + " ejecuciones") +
                       " de " + o.operacion + ", desde " + FechaIso(o.desde) + ": " +
                       Ocupantes(o.ocupantes) + ".");
  }
  for (const EstadoEstacion::SinTransferir& s : e.sinTransferir) {
    e.codigo |= codigo_estado::kSinTransferir;
    const std::string que = s.operacion == "enviar" ? "Ningún envío" : "Ninguna recepción";
    e.avisos.push_back(que + " se completó " +
                       (s.nunca ? "desde la primera de la bitácora, del " : "desde el ") +
                       FechaIso(s.desde) + ", hace más de " + Cantidad(s.horas, "hora", "horas") +
                       " (TOLVANE_ALERTA_HORAS).");
  }
  // Any warning bit adds kBase. A failed last run plus a set-aside file gives 16 + 1 + 4 = 21, and
  // no warning leaves 0.
  if (e.codigo != 0) e.codigo |= codigo_estado::kBase;
}

// A word of the journal as it stands when it is one of the program's own
// (lower-case letters and hyphens), quoted otherwise.
std::string Palabra(const std::string& palabra) {
  // An empty word is quoted, so it still shows as «».
  const bool propia = !palabra.empty() &&
                      palabra.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") == std::string::npos;
  return propia ? palabra : Citado(palabra);
}

std::string Linea(const EstadoEstacion::Archivo& a) {
  std::string linea = Citado(a.ruta) + ": " + Cantidad(a.pedidos, "pedido", "pedidos") + ", " +
                      Cantidad(a.renglones, "renglón", "renglones") + ", " +
                      Cantidad(a.bytes, "byte", "bytes") + ", del " + FechaIso(a.modificado);
  // A file with an error keeps its counts, which may be 0 because nothing was counted.
  if (!a.error.empty()) linea += " (no se puede leer: " + Citado(a.error) + ")";
  return linea;
}

Json ArchivoEnJson(const std::optional<EstadoEstacion::Archivo>& a) {
  // An absent file becomes JSON null rather than a missing key.
  if (!a) return nullptr;
  Json objeto = {{"ruta", a->ruta},
                 {"pedidos", a->pedidos},
                 {"renglones", a->renglones},
                 {"bytes", a->bytes},
                 {"modificado", FechaIso(a->modificado)}};
  if (!a->error.empty()) objeto["error"] = a->error;
  if (a->ilegible) objeto["ilegible"] = true;
  return objeto;
}

}  // namespace

EstadoEstacion LeerEstado(const Plataforma& sistema, Enlace& cnn, system_clock::time_point ahora) {
  EstadoEstacion e;
  e.servidor = cnn.Servidor;
  e.base = cnn.BaseDeDatos;
  e.pedidosPendientes = Contar(cnn, kPendientes);
  e.renglonesPendientes = Contar(cnn, kRenglonesPendientes);
  if (HayAlgoEn(sistema, lugar::MarcaSubidaPendiente())) {
    e.subidaSinConfirmar = Describir(sistema, lugar::ArchivoEnviado());
    // The upload waits since the marker was set, not since the file changed.
    const std::optional<EstadoEstacion::Archivo> marca =
        Describir(sistema, lugar::MarcaSubidaPendiente());
    // The upload file's date is replaced only when both files exist. Without a marker, it keeps
    // its own date.
    if (e.subidaSinConfirmar && marca) e.subidaSinConfirmar->modificado = marca->modificado;
    // The marker's own read problems are noted here, because it is not one of the files Avisar
    // checks.
    if (marca) NotarSiIlegible(e, *marca);
  }
  e.envioInterrumpido = Describir(sistema, lugar::EnvioInterrumpido());
  // A file an import claimed goes before the one a download left.
  e.recibido = Describir(sistema, lugar::ArchivoReclamado());
  if (!e.recibido) e.recibido = Describir(sistema, lugar::ArchivoRecibido());
  // This must run before the journal is read, since it may add a linked-folder message to
  // ilegibles.
  e.apartados = Apartados(sistema, e);
  e.bitacora = ArchivoDeBitacora(sistema);
  std::map<std::string, HistoriaDeOperacion> historias;
  LeerBitacoraDe(sistema, e, historias);
  Juzgar(sistema, e, historias, ahora);
  Avisar(e, ahora);
  return e;
}

std::string EstadoEnTexto(const EstadoEstacion& e) {
  std::string texto =
      "Estación " + Citado(e.base) + (e.servidor.empty() ? "" : " en " + Citado(e.servidor)) +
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
  // When there are no runs, the journal file's path is named so the reader knows where the search
  // looked.
  if (e.ultimas.empty()) texto += "  ninguna en " + Citado(e.bitacora.string()) + "\n";
  for (const auto& r : e.ultimas) {
    texto += "  " + FechaIso(r.inicio) + " " + Palabra(r.operacion) +
             (r.simulacion ? " (simulada)" : "") + " código " + std::to_string(r.codigo) + ": " +
             Citado(r.mensaje) + "\n";
  }
  for (const auto& aviso : e.avisos) texto += "ATENCIÓN: " + aviso + "\n";
  if (e.avisos.empty()) texto += "Nada requiere atención.\n";
  return texto;
}

std::string EstadoEnJson(const EstadoEstacion& e) {
  Json apartados = Json::array();
  for (const auto& a : e.apartados) apartados.push_back(ArchivoEnJson(a));
  Json ultimas = Json::array();
  // Each run is written out as its journal line and parsed back, so it appears as the same object
  // the journal holds.
  for (const auto& r : e.ultimas) ultimas.push_back(LeerJson(LineaDeRegistro(r)));
  Json ocupadas = Json::array();
  for (const auto& o : e.ocupadas) {
    Json ocupantes = Json::array();
    for (const Ocupante& ocupante : o.ocupantes) {
      ocupantes.push_back({{"pid", ocupante.pid}, {"programa", ocupante.programa}});
    }
    ocupadas.push_back({{"operacion", o.operacion},
                        {"carpeta", o.carpeta},
                        {"ejecuciones", o.ejecuciones},
                        {"desde", FechaIso(o.desde)},
                        {"ocupantes", ocupantes}});
  }
  Json sinTransferir = Json::array();
  for (const auto& s : e.sinTransferir) {
    sinTransferir.push_back(
        {{"operacion", s.operacion}, {"desde", FechaIso(s.desde)}, {"nunca", s.nunca}});
  }
  // Json is ordered_json, so the keys come out in this order.
  const Json estado = {{"servidor", e.servidor},
                       {"base", e.base},
                       {"pedidos_pendientes", e.pedidosPendientes},
                       {"renglones_pendientes", e.renglonesPendientes},
                       {"subida_sin_confirmar", ArchivoEnJson(e.subidaSinConfirmar)},
                       {"envio_interrumpido", ArchivoEnJson(e.envioInterrumpido)},
                       {"recibido", ArchivoEnJson(e.recibido)},
                       {"apartados", apartados},
                       {"ultimas", ultimas},
                       {"ilegibles", e.ilegibles},
                       {"carpetas_ocupadas", ocupadas},
                       {"sin_transferir", sinTransferir},
                       {"avisos", e.avisos},
                       {"codigo", e.codigo}};
  return TextoJson(estado);
}

}  // namespace tolvane

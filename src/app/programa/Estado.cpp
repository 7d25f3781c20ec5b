#include "app/programa/Estado.h"

#include <deque>
#include <filesystem>
#include <map>

#include "app/programa/Citar.h"
#include "app/programa/Json.h"
#include "app/programa/LecturaBitacora.h"
#include "app/programa/LugaresDeEstado.h"
#include "base/Texto.h"
#include "base/Utilidades.h"
#include "components/conexion/Enlace.h"
#include "os/Archivos.h"
#include "os/Codificacion.h"
#include "os/Rutas.h"
#include "startup/CodigoSalida.h"
#include "sync/LectorPedidos.h"
#include "sync/PedidosDelArchivo.h"

namespace tolvane {
namespace {

using namespace std::chrono;
namespace fs = std::filesystem;

constexpr std::string_view kPendientes =
    "SELECT COUNT(*) AS N FROM V_MV_CPTE WHERE TC='NP' AND (NROCOMPROBANTEASOCIADO='' OR "
    "NROCOMPROBANTEASOCIADO IS NULL)";
constexpr std::string_view kRenglonesPendientes =
    "SELECT COUNT(*) AS N FROM V_MV_CPTEINSUMOS WHERE TC='NP' AND IDCOMPROBANTE IN (SELECT "
    "IDCOMPROBANTE FROM V_MV_CPTE WHERE TC='NP' AND (NROCOMPROBANTEASOCIADO='' OR "
    "NROCOMPROBANTEASOCIADO IS NULL))";

// A transfer file is read this much at a time; what a part holds after its
// last line end waits for the next one, up to kLineaMaxima (four times the
// longest statement a received file may hold).
constexpr std::size_t kParte = 4 * 1024 * 1024;
constexpr std::size_t kLineaMaxima = 4 * 1024 * 1024;
constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";

long long Contar(Enlace& cnn, std::string_view consulta) {
  Recordset rs;
  cnn.AbrirRecordset(consulta, rs);
  return rs.Eof() ? 0 : rs.Dato("N").AEntero(cnn.Sistema().regional);
}

// The line ends (CR LF, LF or CR) of `texto`.
std::size_t FinesDeLinea(std::string_view texto) {
  std::size_t fines = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\n' || (texto[i] == '\r' && (i + 1 == texto.size() || texto[i + 1] != '\n'))) {
      ++fines;
    }
  }
  return fines;
}

// The reader's reason with its "(línea N, ...)" counted from the file's
// start, for a part that starts after `lineas` line ends.
std::string DesdeElInicio(const std::string& motivo, std::size_t lineas) {
  constexpr std::string_view kLinea = "(línea ";
  const std::size_t donde = motivo.rfind(kLinea);
  if (lineas == 0 || donde == std::string::npos) return motivo;
  const std::size_t desde = donde + kLinea.size();
  const std::size_t hasta = motivo.find_first_not_of("0123456789", desde);
  if (hasta == desde || hasta == std::string::npos) return motivo;
  return motivo.substr(0, desde) +
         std::to_string(std::stoull(motivo.substr(desde, hasta - desde)) + lineas) +
         motivo.substr(hasta);
}

// The orders (header statements) and lines (every other statement) of a
// transfer file, read a part at a time, each part cut after a line end
// outside quotes and read as the import reads the file (LectorPedidos).
// Raises NoEsArchivoDePedidos, naming the line of the file, as that reader.
class ConteoDePedidos {
 public:
  explicit ConteoDePedidos(EstadoEstacion::Archivo& archivo) : archivo_(archivo) {}

  void Leer(ArchivoPorPartes& origen) {
    std::string pendiente;
    for (bool mas = true; mas;) {
      mas = origen.Leer(pendiente, kParte);
      std::size_t corte = mas ? Corte(pendiente) : pendiente.size();
      const bool forzado = corte == 0 && pendiente.size() > kLineaMaxima;
      if (corte == 0 && !forzado) continue;
      // No line end within reach: the reader says what is wrong with it.
      if (forzado) corte = pendiente.size();
      Tramo(std::string_view(pendiente).substr(0, corte), forzado);
      // What is left starts after a line end outside quotes.
      pendiente.erase(0, corte);
      revisado_ = 0;
      dentro_ = false;
    }
  }

 private:
  // Where `texto` may be cut: after its last line end outside quotes; 0 when
  // there is none. What was looked at before is not looked at again.
  std::size_t Corte(std::string_view texto) {
    std::size_t corte = 0;
    for (; revisado_ < texto.size(); ++revisado_) {
      const char c = texto[revisado_];
      // A CR at the end may yet be followed by its LF.
      if (c == '\r' && revisado_ + 1 == texto.size()) break;
      if (c == '"') {
        dentro_ = !dentro_;
      } else if (!dentro_ && (c == '\n' || (c == '\r' && texto[revisado_ + 1] != '\n'))) {
        corte = revisado_ + 1;
      }
    }
    return corte;
  }

  void Tramo(std::string_view tramo, bool forzado) {
    std::string conMarca;
    if (primero_) {
      utf8_ = tramo.starts_with(kMarcaUtf8);
      primero_ = false;
    } else if (utf8_) {
      conMarca = std::string(kMarcaUtf8) + std::string(tramo);
      tramo = conMarca;
    }
    try {
      RecorrerSentencias(tramo, [&](const SentenciaDelArchivo& sentencia) {
        const std::string texto =
            sentencia.utf8 ? std::string(sentencia.bytes) : Cp1252AUtf8(sentencia.bytes);
        if (claves_.De(texto)) {
          ++archivo_.pedidos;
        } else {
          ++archivo_.renglones;
        }
      });
    } catch (const NoEsArchivoDePedidos& fallo) {
      throw NoEsArchivoDePedidos(DesdeElInicio(fallo.Motivo(), lineas_));
    }
    if (forzado) {
      throw NoEsArchivoDePedidos("tiene una línea de más de " + std::to_string(kLineaMaxima) +
                                 " bytes (después de la línea " + std::to_string(lineas_) + ")");
    }
    lineas_ += FinesDeLinea(tramo);
  }

  EstadoEstacion::Archivo& archivo_;
  ClavesDeCabecera claves_;
  std::size_t revisado_ = 0;
  bool dentro_ = false;
  bool primero_ = true;
  bool utf8_ = false;
  std::size_t lineas_ = 0;
};

// The folder of the suite path `ruta` (below its drive) that stands as
// something other than a folder (a link): nothing is read through it.
std::optional<std::string> CarpetaQueNoLoEs(const Plataforma& sistema, std::string_view ruta) {
  for (std::size_t barra = ruta.find('\\', ruta.find('\\') + 1); barra != std::string_view::npos;
       barra = ruta.find('\\', barra + 1)) {
    const std::string carpeta(ruta.substr(0, barra));
    std::error_code error;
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
  if (!fs::exists(fs::symlink_status(local, error))) return std::nullopt;
  EstadoEstacion::Archivo archivo;
  archivo.ruta = ruta;
  if (const std::optional<std::string> carpeta = CarpetaQueNoLoEs(sistema, ruta)) {
    archivo.error = "la carpeta " + *carpeta +
                    " no es una carpeta (es un enlace): no se lee a "
                    "través de ella";
    archivo.ilegible = true;
    return archivo;
  }
  try {
    ArchivoPorPartes origen(sistema, local);
    archivo.bytes = static_cast<long long>(origen.Largo());
    archivo.modificado = origen.Modificado();
    try {
      ConteoDePedidos(archivo).Leer(origen);
    } catch (const NoEsArchivoDePedidos& fallo) {
      archivo.error = fallo.Descripcion();
      archivo.pedidos = 0;
      archivo.renglones = 0;
    }
  } catch (const ErrorEjecucion& fallo) {
    archivo.error = fallo.Descripcion();
    archivo.ilegible = true;
  }
  return archivo;
}

std::optional<EstadoEstacion::Archivo> Describir(const Plataforma& sistema,
                                                 const std::string& ruta) {
  return Describir(sistema, ruta, RutaLocal(sistema, ruta));
}

std::vector<EstadoEstacion::Archivo> Apartados(const Plataforma& sistema) {
  std::vector<EstadoEstacion::Archivo> apartados;
  const std::string carpeta = lugar::CarpetaApartados();
  if (const auto enlazada = CarpetaQueNoLoEs(sistema, carpeta)) {
    EstadoEstacion::Archivo archivo;
    archivo.ruta = carpeta;
    archivo.error = "la carpeta " + *enlazada +
                    " no es una carpeta (es un enlace): no se mira "
                    "dentro de ella";
    archivo.ilegible = true;
    return {archivo};
  }
  std::error_code error;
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
  explicit EstacionDelDiario(const EstadoEstacion& e)
      : base(ComoEnJson(e.base)), servidor(ComoEnJson(e.servidor)) {}
  bool Es(const RegistroDeEjecucion& r) const {
    return IgualesSinMayusculas(r.base, base) && IgualesSinMayusculas(r.servidor, servidor);
  }
  std::string base;
  std::string servidor;
};

bool EsTransferencia(const RegistroDeEjecucion& r) {
  return !r.simulacion && (r.operacion == "enviar" || r.operacion == "recibir");
}

// Whether a transfer went through: it moved what there was (or there was
// nothing), maybe setting orders aside (exit 11), or its download found
// nothing new with a script that ended well.
bool Completada(const RegistroDeEjecucion& r) {
  switch (static_cast<CodigoSalida>(r.codigo)) {
    case CodigoSalida::kExito:
    case CodigoSalida::kParcial:
      return true;
    case CodigoSalida::kSinArchivo:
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
  system_clock::time_point ocupadaDesde;
};

// The station's runs of the journal, read line by line: the last ones, and
// of each transfer operation what its warnings need.
void LeerBitacoraDe(const Plataforma& sistema, EstadoEstacion& e,
                    std::map<std::string, HistoriaDeOperacion>& historias) {
  std::deque<RegistroDeEjecucion> ultimas;
  const EstacionDelDiario estacion(e);
  std::vector<std::string> ilegibles = RecorrerBitacora(sistema, [&](RegistroDeEjecucion&& r) {
    if (!estacion.Es(r)) return;
    if (EsTransferencia(r)) {
      auto [historia, nueva] = historias.try_emplace(r.operacion);
      HistoriaDeOperacion& h = historia->second;
      if (nueva) h.primera = r.inicio;
      if (Completada(r)) h.completada = r.fin;
      if (r.codigo == static_cast<int>(CodigoSalida::kCarpetaOcupada)) {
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
  for (std::string& ilegible : ilegibles) e.ilegibles.push_back(std::move(ilegible));
}

std::string Ocupantes(const std::vector<Ocupante>& ocupantes) {
  if (ocupantes.empty()) return "ahora no la ocupa ningún proceso que este usuario pueda ver";
  std::string texto = ocupantes.size() == 1 ? "la ocupa el proceso " : "la ocupan los procesos ";
  for (std::size_t i = 0; i < ocupantes.size(); ++i) {
    if (i > 0) texto += i + 1 == ocupantes.size() ? " y " : ", ";
    texto += std::to_string(ocupantes[i].pid) + " " + Citado(ocupantes[i].programa);
  }
  return texto;
}

void Juzgar(const Plataforma& sistema, EstadoEstacion& e,
            const std::map<std::string, HistoriaDeOperacion>& historias,
            system_clock::time_point ahora) {
  const int horas =
      SegundosDeVariable(*sistema.ambiente, "TOLVANE_ALERTA_HORAS", kAlertaHorasPorDefecto);
  for (const auto& [operacion, h] : historias) {
    if (h.ocupadas >= kVecesOcupada ||
        (h.ocupadas > 0 && ahora - h.ocupadaDesde > kTiempoOcupada)) {
      const std::string carpeta(lugar::CarpetaDe(operacion));
      e.ocupadas.push_back({operacion, carpeta, h.ocupadas, h.ocupadaDesde,
                            OcupantesDe(sistema, lugar::CerrojoDe(carpeta))});
    }
    const system_clock::time_point desde = h.completada.value_or(h.primera);
    if (horas > 0 && ahora - desde > hours(horas)) {
      e.sinTransferir.push_back({operacion, desde, !h.completada});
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
  for (const std::optional<EstadoEstacion::Archivo>* archivo :
       {&e.subidaSinConfirmar, &e.envioInterrumpido, &e.recibido}) {
    if (*archivo) NotarSiIlegible(e, **archivo);
  }
  for (const EstadoEstacion::Archivo& archivo : e.apartados) NotarSiIlegible(e, archivo);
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
                       FechaIso(s.desde) + ": más de TOLVANE_ALERTA_HORAS horas.");
  }
  if (e.codigo != 0) e.codigo |= codigo_estado::kBase;
}

// A word of the journal as it stands when it is one of the program's own
// (lower-case letters and hyphens), quoted otherwise.
std::string Palabra(const std::string& palabra) {
  const bool propia = !palabra.empty() &&
                      palabra.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") == std::string::npos;
  return propia ? palabra : Citado(palabra);
}

std::string Linea(const EstadoEstacion::Archivo& a) {
  std::string linea = Citado(a.ruta) + ": " + Cantidad(a.pedidos, "pedido", "pedidos") + ", " +
                      Cantidad(a.renglones, "renglón", "renglones") + ", " +
                      Cantidad(a.bytes, "byte", "bytes") + ", del " + FechaIso(a.modificado);
  if (!a.error.empty()) linea += " (no se puede leer: " + Citado(a.error) + ")";
  return linea;
}

Json ArchivoEnJson(const std::optional<EstadoEstacion::Archivo>& a) {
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
    if (e.subidaSinConfirmar && marca) e.subidaSinConfirmar->modificado = marca->modificado;
    if (marca) NotarSiIlegible(e, *marca);
  }
  e.envioInterrumpido = Describir(sistema, lugar::EnvioInterrumpido());
  // A file an import claimed goes before the one a download left.
  e.recibido = Describir(sistema, lugar::ArchivoReclamado());
  if (!e.recibido) e.recibido = Describir(sistema, lugar::ArchivoRecibido());
  e.apartados = Apartados(sistema);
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

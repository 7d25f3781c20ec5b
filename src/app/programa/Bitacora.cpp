#include "app/programa/Bitacora.h"

#include <ctime>
#include <iostream>

#include "components/sqlite/UbicacionBase.h"
#include "errors/OcultarCredenciales.h"
#include "os/Plataforma.h"

namespace tolvane {
namespace {

constexpr std::string_view kNombre = "tolvane.jsonl";

void Si(ObjetoJson& objeto, const char* nombre, const std::optional<long long>& valor) {
  if (valor) objeto.emplace_back(nombre, *valor);
}

void Si(ObjetoJson& objeto, const char* nombre, const std::string& valor) {
  if (!valor.empty()) objeto.emplace_back(nombre, OcultarCredenciales(valor));
}

std::optional<std::chrono::system_clock::time_point> FechaDeIso(const std::string& texto) {
  std::tm tm{};
  const char* fin = ::strptime(texto.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm);
  if (fin == nullptr || *fin != '\0') return std::nullopt;
  return std::chrono::system_clock::from_time_t(::timegm(&tm));
}

}  // namespace

std::string FechaIso(std::chrono::system_clock::time_point momento) {
  const std::time_t segundos = std::chrono::system_clock::to_time_t(momento);
  std::tm tm{};
  ::gmtime_r(&segundos, &tm);
  char texto[32];
  std::strftime(texto, sizeof texto, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return texto;
}

void AnotarTransferencia(RegistroDeEjecucion& r, const ResultadoTransferencia& resultado) {
  r.pedidos = resultado.pedidos;
  r.renglones = resultado.renglones;
  r.omitidos = resultado.omitidos;
  r.bytes = resultado.bytes;
  r.archivo = resultado.archivo;
  r.script = resultado.script;
  r.codigoScript = resultado.codigoScript;
  if (r.mensaje.empty()) r.mensaje = resultado.detalle;
}

std::filesystem::path ArchivoDeBitacora() {
  return CarpetaDeDatos() / kNombre;
}

std::filesystem::path ArchivoDeBitacoraAnterior() {
  return CarpetaDeDatos() / (std::string(kNombre) + ".1");
}

std::string LineaDeRegistro(const RegistroDeEjecucion& r) {
  ObjetoJson objeto = {
      {"inicio", FechaIso(r.inicio)}, {"fin", FechaIso(r.fin)}, {"operacion", r.operacion}};
  if (r.simulacion) objeto.emplace_back("simulacion", true);
  Si(objeto, "servidor", r.servidor);
  Si(objeto, "base", r.base);
  Si(objeto, "pedidos", r.pedidos);
  Si(objeto, "renglones", r.renglones);
  Si(objeto, "omitidos", r.omitidos);
  Si(objeto, "bytes", r.bytes);
  Si(objeto, "archivo", r.archivo);
  Si(objeto, "script", r.script);
  if (r.codigoScript) objeto.emplace_back("codigo_script", static_cast<long long>(*r.codigoScript));
  objeto.emplace_back("codigo", static_cast<long long>(r.codigo));
  objeto.emplace_back("mensaje", OcultarCredenciales(r.mensaje));
  return LineaJson(objeto);
}

std::optional<RegistroDeEjecucion> RegistroDeLinea(std::string_view linea) {
  const std::optional<ObjetoJson> objeto = LeerLineaJson(linea);
  if (!objeto) return std::nullopt;
  const auto inicio = FechaDeIso(Texto(*objeto, "inicio"));
  const auto fin = FechaDeIso(Texto(*objeto, "fin"));
  const auto codigo = Entero(*objeto, "codigo");
  if (!inicio || !fin || !codigo) return std::nullopt;
  RegistroDeEjecucion r;
  r.inicio = *inicio;
  r.fin = *fin;
  r.operacion = Texto(*objeto, "operacion");
  for (const auto& [nombre, valor] : *objeto) {
    if (nombre == "simulacion") r.simulacion = valor == ValorJson(true);
  }
  r.servidor = Texto(*objeto, "servidor");
  r.base = Texto(*objeto, "base");
  r.pedidos = Entero(*objeto, "pedidos");
  r.renglones = Entero(*objeto, "renglones");
  r.omitidos = Entero(*objeto, "omitidos");
  r.bytes = Entero(*objeto, "bytes");
  r.archivo = Texto(*objeto, "archivo");
  r.script = Texto(*objeto, "script");
  if (const auto script = Entero(*objeto, "codigo_script"))
    r.codigoScript = static_cast<int>(*script);
  r.codigo = static_cast<int>(*codigo);
  r.mensaje = Texto(*objeto, "mensaje");
  return r;
}

}  // namespace tolvane

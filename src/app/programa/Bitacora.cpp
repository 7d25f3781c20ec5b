/*
 * Turns a run's record into one JSON Lines journal line and reads such a line back, and names the
 * journal file and its predecessor. LineaDeRegistro builds a JSON object in which absent counts
 * and empty texts are left out and every text passes through OcultarSecretos. RegistroDeLinea
 * undoes this, refusing any line without a readable inicio, fin and integer codigo. Times are
 * written by FechaIso and read by FechaDeIso in a single fixed UTC layout, so the seconds a line
 * holds come back as written. AnotarTransferencia fills a record from a transfer's result before
 * the record is turned into a line.
 */
#include "app/programa/Bitacora.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/programa/Json.h"
#include "base/OcultarSecretos.h"
#include "components/sqlite/UbicacionBase.h"
#include "os/Plataforma.h"

namespace tolvane {
namespace {

// The previous journal is this name with ".1" added (ArchivoDeBitacoraAnterior).
constexpr std::string_view kNombre = "tolvane.jsonl";

// An absent count leaves its key out, so a reader gets nullopt back, not zero.
void Si(Json& objeto, const char* nombre, const std::optional<long long>& valor) {
  if (valor) objeto[nombre] = *valor;
}

// An empty text leaves its key out, and RegistroDeLinea reads a missing key as an empty string
// again.
void Si(Json& objeto, const char* nombre, const std::string& valor,
        const std::vector<std::string>& secretos) {
  if (!valor.empty()) objeto[nombre] = OcultarSecretos(valor, secretos);
}

std::optional<long long> Entero(const Json& objeto, const char* nombre) {
  const auto valor = objeto.find(nombre);
  // A missing key or a value of another kind (3.5, "3", null) counts as absent rather than failing
  // the line.
  if (valor == objeto.end() || !valor->is_number_integer()) return std::nullopt;
  return valor->get<long long>();
}

std::string Texto(const Json& objeto, const char* nombre) {
  const auto valor = objeto.find(nombre);
  // Anything but a JSON string reads as empty, the same as a key the writer left out.
  return valor != objeto.end() && valor->is_string() ? valor->get<std::string>() : std::string();
}

// The `digitos` digits of `texto` from `desde` as a number; -1 for anything
// else.
int Numero(std::string_view texto, std::size_t desde, std::size_t digitos) {
  // Precondition: `desde + digitos` is within `texto`; FechaDeIso checks the length first. At most
  // four digits, so `valor` cannot overflow.
  int valor = 0;
  for (std::size_t i = desde; i < desde + digitos; ++i) {
    // A sign or a space fails here too, so "-1" or " 5" is never taken as a number.
    if (texto[i] < '0' || texto[i] > '9') return -1;
    valor = valor * 10 + (texto[i] - '0');
  }
  return valor;
}

// "YYYY-MM-DDTHH:MM:SSZ", as FechaIso writes it.
std::optional<std::chrono::system_clock::time_point> FechaDeIso(std::string_view texto) {
  // Fixed positions: exactly 20 characters with the separators in place; any other layout, a time
  // zone offset or fractional seconds is not a date.
  if (texto.size() != 20 || texto[4] != '-' || texto[7] != '-' || texto[10] != 'T' ||
      texto[13] != ':' || texto[16] != ':' || texto[19] != 'Z') {
    return std::nullopt;
  }
  const int anio = Numero(texto, 0, 4);
  const int mes = Numero(texto, 5, 2);
  const int dia = Numero(texto, 8, 2);
  const int hora = Numero(texto, 11, 2);
  const int minuto = Numero(texto, 14, 2);
  const int segundo = Numero(texto, 17, 2);
  // Hours and minutes are checked here because year_month_day does not hold them; 60 seconds is
  // let through for a leap second. Month and day are left to ok().
  if (anio < 0 || mes < 0 || dia < 0 || hora < 0 || hora > 23 || minuto < 0 || minuto > 59 ||
      segundo < 0 || segundo > 60) {
    return std::nullopt;
  }
  const std::chrono::year_month_day fecha{std::chrono::year{anio},
                                          std::chrono::month{static_cast<unsigned>(mes)},
                                          std::chrono::day{static_cast<unsigned>(dia)}};
  // ok() rejects month 13, day 0 or February 30 in a year that is not a leap year.
  if (!fecha.ok()) return std::nullopt;
  // A second of 60 simply rolls into the next minute.
  return std::chrono::sys_days{fecha} + std::chrono::hours{hora} + std::chrono::minutes{minuto} +
         std::chrono::seconds{segundo};
}

}  // namespace

std::string FechaIso(std::chrono::system_clock::time_point momento) {
  // UTC by the calendar alone: no C library time zone or thread-safety
  // differences between systems.
  const auto segundos = std::chrono::floor<std::chrono::seconds>(momento);
  // floor, not a cast: before 1970 a cast would round toward zero and land on the following day.
  const auto dias = std::chrono::floor<std::chrono::days>(segundos);
  const std::chrono::year_month_day fecha{dias};
  // The time since midnight, always within 0 to 24 hours, so the hour prints as 00–23.
  const std::chrono::hh_mm_ss hora{segundos - dias};
  char texto[32];
  // Twenty characters and the terminator for a four-digit year, well inside the buffer.
  std::snprintf(texto, sizeof texto, "%04d-%02u-%02uT%02lld:%02lld:%02lldZ",
                static_cast<int>(fecha.year()), static_cast<unsigned>(fecha.month()),
                static_cast<unsigned>(fecha.day()), static_cast<long long>(hora.hours().count()),
                static_cast<long long>(hora.minutes().count()),
                static_cast<long long>(hora.seconds().count()));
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
  // A message the run already has is kept; the transfer's detail only fills an empty one.
  if (r.mensaje.empty()) r.mensaje = resultado.detalle;
}

std::filesystem::path ArchivoDeBitacora(const Plataforma& sistema) {
  return CarpetaDeDatos(sistema) / kNombre;
}

std::filesystem::path ArchivoDeBitacoraAnterior(const Plataforma& sistema) {
  return CarpetaDeDatos(sistema) / (std::string(kNombre) + ".1");
}

std::string LineaDeRegistro(const RegistroDeEjecucion& r,
                            const std::vector<std::string>& secretos) {
  Json objeto = Json::object();
  objeto["inicio"] = FechaIso(r.inicio);
  objeto["fin"] = FechaIso(r.fin);
  objeto["operacion"] = r.operacion;
  // Written only when true; the reader takes a missing key as false.
  if (r.simulacion) objeto["simulacion"] = true;
  Si(objeto, "servidor", r.servidor, secretos);
  Si(objeto, "base", r.base, secretos);
  Si(objeto, "pedidos", r.pedidos);
  Si(objeto, "renglones", r.renglones);
  Si(objeto, "omitidos", r.omitidos);
  Si(objeto, "bytes", r.bytes);
  Si(objeto, "archivo", r.archivo, secretos);
  Si(objeto, "script", r.script, secretos);
  if (r.codigoScript) objeto["codigo_script"] = *r.codigoScript;
  // The exit code and the message are written on every line, even when the message is empty.
  objeto["codigo"] = r.codigo;
  objeto["mensaje"] = OcultarSecretos(r.mensaje, secretos);
  return TextoJson(objeto);
}

std::optional<RegistroDeEjecucion> RegistroDeLinea(std::string_view linea) {
  const Json objeto = LeerJson(linea);
  // An array, a number or anything else that is not an object is no run.
  if (!objeto.is_object()) return std::nullopt;
  const auto inicio = FechaDeIso(Texto(objeto, "inicio"));
  const auto fin = FechaDeIso(Texto(objeto, "fin"));
  const auto codigo = Entero(objeto, "codigo");
  // These three are required; every other field may be missing.
  if (!inicio || !fin || !codigo) return std::nullopt;
  RegistroDeEjecucion r;
  r.inicio = *inicio;
  r.fin = *fin;
  r.operacion = Texto(objeto, "operacion");
  const auto simulacion = objeto.find("simulacion");
  // Only a JSON true counts; any other value reads as false.
  r.simulacion = simulacion != objeto.end() && *simulacion == true;
  r.servidor = Texto(objeto, "servidor");
  r.base = Texto(objeto, "base");
  r.pedidos = Entero(objeto, "pedidos");
  r.renglones = Entero(objeto, "renglones");
  r.omitidos = Entero(objeto, "omitidos");
  r.bytes = Entero(objeto, "bytes");
  r.archivo = Texto(objeto, "archivo");
  r.script = Texto(objeto, "script");
  if (const auto script = Entero(objeto, "codigo_script")) {
    r.codigoScript = static_cast<int>(*script);
  }
  r.codigo = static_cast<int>(*codigo);
  r.mensaje = Texto(objeto, "mensaje");
  return r;
}

}  // namespace tolvane

#include "sync/SentenciasRecibidas.h"

#include <optional>
#include <string>

#include "base/ErrorEjecucion.h"
#include "base/Texto.h"
#include "components/dialecto/ClasificacionSentencia.h"
#include "os/Plataforma.h"
#include "sync/LectorPedidos.h"

namespace tolvane {
namespace {

constexpr std::uint64_t kLargoMaximoPorDefecto = std::uint64_t{1} << 30;
// What a message quotes of a statement at most.
constexpr std::size_t kCaracteresCitados = 200;
// Far beyond an order's header or line (the server's columns hold a few
// hundred characters at most), and small enough that the copies the engine
// makes of one statement while it runs it stay a small part of an import's
// memory, whatever the file holds.
constexpr std::size_t kLargoMaximoSentencia = std::size_t{1} << 20;

[[noreturn]] void Refusar(const SentenciaDelArchivo& sentencia, const std::string& motivo) {
  throw ErrorEjecucion(nro_error::kErrorEntradaSalida,
                       "la línea " + std::to_string(sentencia.linea) +
                           " trae una sentencia que un archivo de pedidos no puede traer (" +
                           motivo + "): " + sentencia.Extracto(kCaracteresCitados));
}

}  // namespace

SentenciasPermitidas SentenciasDeImportacion(const Plataforma& sistema) {
  const std::optional<std::string> valor = sistema.ambiente->Variable("TOLVANE_IMPORTAR");
  if (!valor || Recortar(*valor).empty()) return {};
  try {
    return SentenciasPermitidas::Leer(*valor);
  } catch (const ErrorEjecucion& error) {
    throw ErrorEjecucion(error.Numero(), "TOLVANE_IMPORTAR: " + error.Descripcion());
  }
}

std::uint64_t LargoMaximoDeArchivo(const Plataforma& sistema) {
  const std::optional<std::string> valor = sistema.ambiente->Variable("TOLVANE_MAX_ARCHIVO");
  if (!valor) return kLargoMaximoPorDefecto;
  std::string texto = Mayusculas(Recortar(*valor));
  int desplazamiento = 0;
  if (!texto.empty() && (texto.back() == 'K' || texto.back() == 'M' || texto.back() == 'G')) {
    desplazamiento = texto.back() == 'K' ? 10 : texto.back() == 'M' ? 20 : 30;
    texto.pop_back();
  }
  if (texto.empty() || texto.size() > 12 ||
      texto.find_first_not_of("0123456789") != std::string::npos) {
    return kLargoMaximoPorDefecto;
  }
  const std::uint64_t numero = std::stoull(texto);
  // A limit beyond what the machine can count is no limit.
  if (numero > (UINT64_MAX >> desplazamiento)) return UINT64_MAX;
  return numero << desplazamiento;
}

void ComprobadorDeSentencias::Comprobar(const SentenciaDelArchivo& sentencia) {
  const std::string_view bytes = sentencia.bytes;
  if (bytes.size() > kLargoMaximoSentencia) {
    Refusar(sentencia, std::to_string(bytes.size()) + " bytes, más de los " +
                           std::to_string(kLargoMaximoSentencia) + " que puede tener");
  }
  // Nothing but blanks after the plain INSERT: a ";" or anything else goes
  // to the classification.
  const auto sola = [&](const std::optional<TramoInsercion>& tramo) {
    return tramo && bytes.find_first_not_of(" \t\r\n", tramo->fin) == std::string_view::npos;
  };
  if (const std::size_t conocido = permitidos_.Buscar(bytes, 0);
      conocido != std::string_view::npos &&
      sola(InsercionSimple(bytes, 0, permitidos_[conocido]))) {
    return;
  }
  const Clasificacion clasificacion = ClasificarSentencia(bytes, permitidas_);
  if (!clasificacion.permitida) Refusar(sentencia, clasificacion.motivo);
  if (const std::optional<TramoInsercion> tramo = InsercionSimple(bytes, 0); sola(tramo)) {
    permitidos_.Agregar(bytes.substr(tramo->inicio, tramo->valores - tramo->inicio));
  }
}

void ComprobarSentenciasRecibidas(std::string_view contenido,
                                  const SentenciasPermitidas& permitidas) {
  ComprobadorDeSentencias comprobador(permitidas);
  RecorrerSentencias(
      contenido, [&](const SentenciaDelArchivo& sentencia) { comprobador.Comprobar(sentencia); });
}

}  // namespace tolvane

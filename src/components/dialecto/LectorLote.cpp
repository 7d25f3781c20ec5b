#include "components/dialecto/LectorLote.h"

#include "components/dialecto/InsercionSimple.h"

namespace tolvane {
namespace {

// A stretch holds many statements of the suite, so that few tokens are read
// twice; a longer statement makes it grow until it fits.
constexpr std::size_t kTramoInicial = 64 * 1024;

// The first significant token after `k`, or tokens.size().
std::size_t SiguienteSignificativo(const std::vector<Token>& tokens, std::size_t k) {
  for (++k; k < tokens.size(); ++k) {
    if (EsSignificativo(tokens[k])) return k;
  }
  return tokens.size();
}

}  // namespace

bool LectorLote::Siguiente(SentenciaSqlite& sentencia) {
  if (siguiente_ == rangos_.size()) {
    const std::size_t conocido = conocidos_.Buscar(lote_, pos_);
    if (const auto insercion = InsercionSimple(
            lote_, pos_, conocido == std::string_view::npos ? "" : conocidos_[conocido])) {
      const std::string_view texto =
          lote_.substr(insercion->inicio, insercion->fin - insercion->inicio);
      if (conocido == std::string_view::npos) {
        conocidos_.Agregar(texto.substr(0, insercion->valores - insercion->inicio));
      }
      sentencia =
          SentenciaSqlite{std::string(texto), std::string(texto), ClaseSentencia::kModificacion};
      sentencia.valores = insercion->valores - insercion->inicio;
      pos_ = insercion->siguiente;
      return true;
    }
    if (!Cargar()) return false;
  }
  const RangoSentencia rango = rangos_[siguiente_++];
  sentencia = TraducirSentencia(Tramo(), tokens_, rango);
  pos_ = tramo_ + tokens_[rango.fin - 1].fin;
  return true;
}

bool LectorLote::Cargar() {
  rangos_.clear();
  siguiente_ = 0;
  for (std::size_t largo = kTramoInicial; pos_ < lote_.size(); largo *= 2) {
    tramo_ = pos_;
    largoTramo_ = std::min(largo, lote_.size() - pos_);
    tokens_ = Tokenizar(Tramo());
    rangos_ = DividirTokens(Tramo(), tokens_);
    if (tramo_ + largoTramo_ == lote_.size()) return !rangos_.empty();
    // The last token may be cut off by the end of the stretch. A statement
    // is known to end where it ends when the next one has begun, and the
    // token after that beginning (which DividirTokens may look at) lies
    // before the last token.
    std::size_t seguros = 0;
    while (seguros + 1 < rangos_.size() &&
           SiguienteSignificativo(tokens_, rangos_[seguros + 1].primero) + 1 < tokens_.size()) {
      ++seguros;
    }
    rangos_.resize(seguros);
    if (!rangos_.empty()) return true;
  }
  return false;
}

}  // namespace tolvane

#include "components/sqlite/FormasRepetidas.h"

#include <cstdint>

#include "components/Texto.h"
#include "components/dialecto/TokensSql.h"

namespace tolvane {
namespace {

// The shape of a statement: a hash (FNV-1a) of its text with what stands
// between apostrophes left out. A quick look that may take two shapes for one
// (a quote inside a name or a comment): SacarLiteralesDeTexto decides
// exactly afterwards.
std::uint64_t Huella(std::string_view texto) {
  std::uint64_t huella = 14695981039346656037ULL;
  bool dentro = false;
  for (const char c : texto) {
    if (c == '\'') dentro = !dentro;  // a doubled apostrophe leaves and enters again
    if (dentro) continue;
    huella = (huella ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  return huella;
}

// 'O''Brien' -> O'Brien
std::string ValorDeLiteral(std::string_view literal) {
  std::string valor;
  valor.reserve(literal.size());
  for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
    valor += literal[i];
    if (literal[i] == '\'') ++i;
  }
  return valor;
}

bool EsParametro(std::string_view sql, const Token& token) {
  const std::string_view texto = TextoDe(sql, token);
  if (token.tipo == TipoToken::kSimbolo) return texto == "?" || texto == ":";
  return token.tipo == TipoToken::kPalabra && (texto.front() == '@' || texto.front() == '$');
}

}  // namespace

std::optional<FormaConParametros> SacarLiteralesDeTexto(std::string_view texto) {
  FormaConParametros forma;
  forma.texto.reserve(texto.size());
  const std::vector<Token> tokens = Tokenizar(texto);
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const Token& token = tokens[k];
    if (EsParametro(texto, token) || token.sinCerrar) return std::nullopt;
    if (token.tipo != TipoToken::kCadena) {
      forma.texto += TextoDe(texto, token);
      continue;
    }
    // x'0A' is a blob, not a text.
    if (k > 0 && tokens[k - 1].tipo == TipoToken::kPalabra && tokens[k - 1].fin == token.inicio) {
      return std::nullopt;
    }
    forma.texto += '?';
    forma.valores.emplace_back(ValorDeLiteral(TextoDe(texto, token)));
  }
  if (forma.valores.empty()) return std::nullopt;
  return forma;
}

std::optional<FormaConParametros> FormasRepetidas::Reconocer(std::string_view texto) {
  const std::string_view verbo = texto.substr(0, texto.find_first_of(" \t\r\n"));
  if (!IgualesSinMayusculas(verbo, "UPDATE") && !IgualesSinMayusculas(verbo, "DELETE")) {
    return std::nullopt;
  }
  if (vistas_.size() >= kMaximoVistas) vistas_.clear();
  if (vistas_.insert(Huella(texto)).second) return std::nullopt;
  return SacarLiteralesDeTexto(texto);
}

}  // namespace tolvane

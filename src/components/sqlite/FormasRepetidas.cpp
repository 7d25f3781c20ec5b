#include "components/sqlite/FormasRepetidas.h"

#include <charconv>
#include <cstdint>

#include "base/Texto.h"
#include "components/dialecto/TokensSql.h"

namespace tolvane {
namespace {

// The shape of a statement: a hash (FNV-1a) of its text with what stands
// between apostrophes left out. A quick look that may take two shapes for one
// (a quote inside a name or a comment): SacarLiterales decides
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
  if (literal.size() < 2) return {};
  const std::string_view dentro = literal.substr(1, literal.size() - 2);
  if (dentro.find('\'') == std::string_view::npos) return std::string(dentro);
  std::string valor;
  valor.reserve(dentro.size());
  for (std::size_t i = 0; i < dentro.size(); ++i) {
    valor += dentro[i];
    if (dentro[i] == '\'') ++i;
  }
  return valor;
}

bool EsParametro(std::string_view sql, const Token& token) {
  const std::string_view texto = TextoDe(sql, token);
  if (token.tipo == TipoToken::kSimbolo) return texto == "?" || texto == ":";
  return token.tipo == TipoToken::kPalabra && (texto.front() == '@' || texto.front() == '$');
}

// "12" is "?" bound to 12; "12.50" is "CAST(? AS REAL)" over "12.50". False
// for a number of any other form, which stays as it is written.
bool SacarNumero(std::string_view numero, FormaConParametros& forma) {
  const auto soloDigitos = [](std::string_view digitos) {
    return digitos.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const std::size_t punto = numero.find('.');
  if (punto == std::string_view::npos) {
    std::int64_t entero = 0;
    const char* fin = numero.data() + numero.size();
    const auto [leido, error] = std::from_chars(numero.data(), fin, entero);
    if (error != std::errc() || leido != fin) return false;
    forma.texto += '?';
    forma.valores.emplace_back(entero);
    return true;
  }
  if (!soloDigitos(numero.substr(0, punto)) || !soloDigitos(numero.substr(punto + 1))) {
    return false;
  }
  forma.texto += "CAST(? AS REAL)";
  forma.valores.emplace_back(std::string(numero));
  return true;
}

}  // namespace

std::optional<FormaConParametros> SacarLiterales(std::string_view texto) {
  FormaConParametros forma;
  forma.texto.reserve(texto.size() + 64);
  const std::vector<Token> tokens = Tokenizar(texto);
  // Where numbers are values: inside the parentheses of a VALUES list, until
  // a SELECT (whose ORDER BY 1 names a column) shows up.
  bool trasValues = false;
  int profundidad = 0;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const Token& token = tokens[k];
    if (EsParametro(texto, token) || token.sinCerrar) return std::nullopt;
    switch (token.tipo) {
      case TipoToken::kPalabra:
        if (EsPalabra(texto, token, "VALUES")) trasValues = true;
        if (EsPalabra(texto, token, "SELECT")) trasValues = false;
        break;
      case TipoToken::kAbreParentesis:
        ++profundidad;
        break;
      case TipoToken::kCierraParentesis:
        --profundidad;
        break;
      case TipoToken::kNumero:
        if (trasValues && profundidad > 0 && SacarNumero(TextoDe(texto, token), forma)) continue;
        break;
      case TipoToken::kCadena:
        // x'0A' is a blob, not a text.
        if (k > 0 && tokens[k - 1].tipo == TipoToken::kPalabra &&
            tokens[k - 1].fin == token.inicio) {
          return std::nullopt;
        }
        forma.texto += '?';
        forma.valores.emplace_back(ValorDeLiteral(TextoDe(texto, token)));
        continue;
      default:
        break;
    }
    forma.texto += TextoDe(texto, token);
  }
  if (forma.valores.empty()) return std::nullopt;
  return forma;
}

std::optional<FormaConParametros> SacarLiteralesDeInsercion(std::string_view texto,
                                                            std::size_t valores) {
  FormaConParametros forma;
  forma.texto.reserve(texto.size() + 64);
  // Enough for a header of the transfer file (28 values) without growing.
  forma.valores.reserve(32);
  forma.texto += texto.substr(0, valores);
  // Literals, numbers with an optional sign, commas, blanks, parentheses.
  for (std::size_t i = valores; i < texto.size();) {
    const char c = texto[i];
    std::size_t fin = i + 1;
    if (c == '\'') {
      for (; fin < texto.size(); ++fin) {
        if (texto[fin] != '\'') continue;
        if (fin + 1 < texto.size() && texto[fin + 1] == '\'') {
          ++fin;
        } else {
          ++fin;
          break;
        }
      }
      forma.texto += '?';
      forma.valores.emplace_back(ValorDeLiteral(texto.substr(i, fin - i)));
    } else if (c >= '0' && c <= '9') {
      while (fin < texto.size() &&
             ((texto[fin] >= '0' && texto[fin] <= '9') || texto[fin] == '.')) {
        ++fin;
      }
      const std::string_view numero = texto.substr(i, fin - i);
      if (!SacarNumero(numero, forma)) forma.texto += numero;
    } else {
      forma.texto += c;
    }
    i = fin;
  }
  if (forma.valores.empty()) return std::nullopt;
  return forma;
}

std::optional<FormaConParametros> FormasRepetidas::Reconocer(std::string_view texto,
                                                             std::size_t valores) {
  if (valores != std::string_view::npos) return SacarLiteralesDeInsercion(texto, valores);
  const std::string_view verbo = texto.substr(0, texto.find_first_of(" \t\r\n"));
  if (IgualesSinMayusculas(verbo, "INSERT")) return SacarLiterales(texto);
  if (!IgualesSinMayusculas(verbo, "UPDATE") && !IgualesSinMayusculas(verbo, "DELETE")) {
    return std::nullopt;
  }
  if (vistas_.size() >= kMaximoVistas) vistas_.clear();
  if (vistas_.insert(Huella(texto)).second) return std::nullopt;
  return SacarLiterales(texto);
}

}  // namespace tolvane

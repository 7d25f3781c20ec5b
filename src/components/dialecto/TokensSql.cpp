/*
 * Splits SQL Server text into contiguous tokens, each classed by its first one or two characters.
 * Tokenizador::Siguiente reads one token at pos_ and moves pos_ to its end, so consecutive calls
 * cover the text without gaps. Tokenizar collects them, and EsPalabra and EsAlgunaPalabra match
 * keywords on word tokens only.
 */
#include "components/dialecto/TokensSql.h"

#include <algorithm>
#include <array>

#include "base/Utilidades.h"

namespace tolvane {
namespace {

bool EsBlanco(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool EsDigito(char c) {
  return c >= '0' && c <= '9';
}

// Letters of any script (UTF-8 bytes above 127) may form names. A table:
// every byte of a statement is asked.
constexpr std::array<bool, 256> kDePalabra = [] {
  // Besides letters, digits and "_", the characters "@", "#" and "$" count, so "@v" and "#t" are
  // single word tokens.
  std::array<bool, 256> tabla{};
  for (int c = 0; c < 256; ++c) {
    tabla[static_cast<std::size_t>(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                         (c >= '0' && c <= '9') || c == '_' || c == '@' ||
                                         c == '#' || c == '$' || c >= 0x80;
  }
  return tabla;
}();

bool EsDePalabra(char c) {
  return kDePalabra[static_cast<unsigned char>(c)];
}

// Position after a delimited text that starts at `desde` (just after the
// opening delimiter) and ends at `cierre`; a doubled `cierre` stands for
// itself. npos when the text is not closed.
std::size_t FinDelimitado(std::string_view sql, std::size_t desde, char cierre) {
  // Example: for 'it''s' the pair '' is skipped and the result is the position after the final
  // apostrophe.
  for (std::size_t i = desde; i < sql.size(); ++i) {
    if (sql[i] != cierre) continue;
    if (i + 1 < sql.size() && sql[i + 1] == cierre) {
      ++i;
    } else {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

std::size_t FinComentarioDeBloque(std::string_view sql, std::size_t desde) {
  const std::size_t cierre = sql.find("*/", desde);
  // An unclosed block comment gives npos, which tomar turns into a token running to the end of the
  // text.
  return cierre == std::string_view::npos ? cierre : cierre + 2;
}

// The two-character operators kept as one token: <= <> >= == != !< !> and ||.
bool EsOperadorDoble(char a, char b) {
  switch (a) {
    case '<':
      return b == '=' || b == '>';
    case '>':
    case '=':
      return b == '=';
    case '!':
      return b == '=' || b == '<' || b == '>';
    case '|':
      return b == '|';
    default:
      return false;
  }
}

}  // namespace

bool Tokenizador::Siguiente(Token& token) {
  const std::string_view sql = sql_;
  const std::size_t n = sql.size();
  const std::size_t i = pos_;
  if (i >= n) return false;
  // npos from a scanner means unclosed: the token then ends at n and is marked sinCerrar. Every
  // token is at least one character long, so pos_ always advances.
  auto tomar = [&](TipoToken tipo, std::size_t fin) {
    const bool sinCerrar = fin == std::string_view::npos;
    token = {tipo, i, sinCerrar ? n : fin, sinCerrar};
    pos_ = token.fin;
    return true;
  };
  const char c = sql[i];
  const char siguiente = i + 1 < n ? sql[i + 1] : '\0';
  if (EsBlanco(c)) {
    std::size_t fin = i;
    while (fin < n && EsBlanco(sql[fin])) ++fin;
    return tomar(TipoToken::kBlanco, fin);
  }
  // A line comment stops before its CR or LF, which then begin a blank token; with no line end it
  // runs to n but is not marked unclosed.
  if (c == '-' && siguiente == '-') {
    const std::size_t fin = sql.find_first_of("\r\n", i);
    return tomar(TipoToken::kComentario, fin == std::string_view::npos ? n : fin);
  }
  if (c == '/' && siguiente == '*') {
    return tomar(TipoToken::kComentario, FinComentarioDeBloque(sql, i + 2));
  }
  if (c == '\'') return tomar(TipoToken::kCadena, FinDelimitado(sql, i + 1, '\''));
  // Tested before words, since "N" alone would begin a word.
  if ((c == 'N' || c == 'n') && siguiente == '\'') {
    return tomar(TipoToken::kCadenaN, FinDelimitado(sql, i + 2, '\''));
  }
  if (c == '[') return tomar(TipoToken::kCorchetes, FinDelimitado(sql, i + 1, ']'));
  if (c == '"') return tomar(TipoToken::kComillas, FinDelimitado(sql, i + 1, '"'));
  // Tested before words, so a token that begins with a digit is always a number: "1.5e-3" and
  // "0x1F" are one token each, a sign counting only right after e or E.
  if (EsDigito(c) || (c == '.' && EsDigito(siguiente))) {
    // Digits, a decimal point, an exponent with its sign, hexadecimal 0x..
    std::size_t fin = i + 1;
    while (fin < n && (EsDePalabra(sql[fin]) || sql[fin] == '.' ||
                       ((sql[fin] == '+' || sql[fin] == '-') &&
                        (sql[fin - 1] == 'e' || sql[fin - 1] == 'E')))) {
      ++fin;
    }
    return tomar(TipoToken::kNumero, fin);
  }
  if (EsDePalabra(c)) {
    std::size_t fin = i + 1;
    while (fin < n && EsDePalabra(sql[fin])) ++fin;
    return tomar(TipoToken::kPalabra, fin);
  }
  switch (c) {
    case '(':
      return tomar(TipoToken::kAbreParentesis, i + 1);
    case ')':
      return tomar(TipoToken::kCierraParentesis, i + 1);
    case ',':
      return tomar(TipoToken::kComa, i + 1);
    case ';':
      return tomar(TipoToken::kPuntoYComa, i + 1);
    default:
      // A lone "-" or "/", or any other character, becomes a one-character symbol.
      return tomar(TipoToken::kSimbolo, EsOperadorDoble(c, siguiente) ? i + 2 : i + 1);
  }
}

std::vector<Token> Tokenizar(std::string_view sql) {
  std::vector<Token> tokens;
  Tokenizador tokenizador(sql);
  for (Token token{}; tokenizador.Siguiente(token);) tokens.push_back(token);
  return tokens;
}

bool EsPalabra(std::string_view sql, const Token& token, std::string_view palabra) {
  // Only word tokens match, so [SELECT] or 'SELECT' never counts as the keyword.
  return token.tipo == TipoToken::kPalabra && IgualesSinMayusculas(TextoDe(sql, token), palabra);
}

bool EsAlgunaPalabra(std::string_view sql, const Token& token,
                     std::initializer_list<std::string_view> palabras) {
  return std::any_of(palabras.begin(), palabras.end(),
                     [&](std::string_view palabra) { return EsPalabra(sql, token, palabra); });
}

}  // namespace tolvane

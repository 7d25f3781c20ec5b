#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace tolvane {

// The lexical pieces of SQL Server's dialect that matter for splitting a batch
// and translating it. Whatever sits inside a literal, a quoted name or a
// comment is one token and is never looked into.
enum class TipoToken {
  kBlanco,      // blanks, tabs, CR, LF
  kComentario,  // "--" to the line end, "/* ... */"
  kPalabra,     // identifier or keyword, also @variables and #temporary tables
  kNumero,
  kCadena,     // '...' with '' for an apostrophe
  kCadenaN,    // N'...'
  kCorchetes,  // [name] with ]] for a closing bracket
  kComillas,   // "name" with "" for a double quote
  kAbreParentesis,
  kCierraParentesis,
  kComa,
  kPuntoYComa,
  kSimbolo,  // operators (= <> <= >= != || ...) and other punctuation
};

struct Token {
  TipoToken tipo;
  std::size_t inicio;
  std::size_t fin;         // one past the last character
  bool sinCerrar = false;  // a literal, name or comment that runs to the end of the text
};

// Reads the tokens of `sql` one at a time, so that a reader that looks at
// each once (the classification of a received statement) holds none of them.
class Tokenizador {
 public:
  // `sql` must outlive the reader.
  explicit Tokenizador(std::string_view sql) : sql_(sql) {}
  // The next token into `token`; false at the end of the text.
  bool Siguiente(Token& token);

 private:
  std::string_view sql_;
  std::size_t pos_ = 0;
};

// Splits `sql` into tokens that cover it whole, in one linear pass.
std::vector<Token> Tokenizar(std::string_view sql);

inline std::string_view TextoDe(std::string_view sql, const Token& token) {
  return sql.substr(token.inicio, token.fin - token.inicio);
}

// Blanks and comments only separate; everything else carries meaning.
inline bool EsSignificativo(const Token& token) {
  return token.tipo != TipoToken::kBlanco && token.tipo != TipoToken::kComentario;
}

// True when `token` is the word `palabra`, compared without regard to case.
bool EsPalabra(std::string_view sql, const Token& token, std::string_view palabra);
// True when `token` is one of `palabras`.
bool EsAlgunaPalabra(std::string_view sql, const Token& token,
                     std::initializer_list<std::string_view> palabras);

}  // namespace tolvane

#include "components/dialecto/InsercionSimple.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/Texto.h"

namespace tolvane {
namespace {

// Words looked for among a statement's names, every name asked: the lengths
// the words have tell most names at once (they are longer than any).
template <std::size_t N>
class Palabras {
 public:
  constexpr explicit Palabras(std::array<std::string_view, N> palabras) : palabras_(palabras) {
    for (std::string_view palabra : palabras_) largos_ |= std::uint64_t{1} << palabra.size();
  }

  bool Tiene(std::string_view palabra) const {
    if (palabra.size() >= 64 || ((largos_ >> palabra.size()) & 1u) == 0) return false;
    return std::any_of(palabras_.begin(), palabras_.end(),
                       [&](std::string_view p) { return IgualesSinMayusculas(p, palabra); });
  }

 private:
  std::array<std::string_view, N> palabras_;
  std::uint64_t largos_ = 0;
};

// The words that begin a statement (DividirTokens), and those that the
// translation or the splitting would look at when they stand as a name.
constexpr Palabras<18> kInicios{std::array<std::string_view, 18>{
    "INSERT", "UPDATE", "DELETE", "SELECT", "BEGIN", "COMMIT", "ROLLBACK", "EXEC", "EXECUTE",
    "CREATE", "DROP", "ALTER", "TRUNCATE", "GRANT", "REVOKE", "DENY", "USE", "DECLARE"}};
constexpr Palabras<12> kOtrasReservadas{
    std::array<std::string_view, 12>{"WITH", "CONVERT", "CAST", "LEN", "ISNULL", "SUBSTRING",
                                     "VALUES", "DEFAULT", "CASE", "END", "TOP", "DISTINCT"}};

bool EsLetra(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool EsDigito(char c) {
  return c >= '0' && c <= '9';
}
// As the tokenizer joins characters into one word.
bool EsDePalabra(char c) {
  return EsLetra(c) || EsDigito(c) || c == '@' || c == '#' || c == '$' ||
         static_cast<unsigned char>(c) >= 0x80;
}

class Lector {
 public:
  Lector(std::string_view texto, std::size_t desde) : texto_(texto), pos_(desde) {}

  std::optional<TramoInsercion> Leer(std::string_view nombres = {}) {
    Blancos();
    const std::size_t inicio = pos_;
    if (!nombres.empty() && texto_.substr(pos_).starts_with(nombres)) {
      // The same bytes read the same way; blanks beyond those it ended
      // with would have been skipped too.
      pos_ += nombres.size();
      Blancos();
      return Valores(inicio);
    }
    if (!Palabra("INSERT") || !Blancos() || !Palabra("INTO") || !Blancos() || !Nombre() ||
        !Lista(&Lector::Nombre)) {
      return std::nullopt;
    }
    Blancos();
    if (!Palabra("VALUES")) return std::nullopt;
    Blancos();
    return Valores(inicio);
  }

 private:
  // The VALUES list at pos_ and what may follow the statement.
  std::optional<TramoInsercion> Valores(std::size_t inicio) {
    const std::size_t valores = pos_;
    if (!Lista(&Lector::Valor)) return std::nullopt;
    const std::size_t fin = pos_;
    Blancos();
    if (pos_ == texto_.size()) return TramoInsercion{inicio, fin, valores, pos_};
    if (texto_[pos_] == ';') return TramoInsercion{inicio, fin, valores, pos_ + 1};
    const std::size_t siguiente = pos_;
    while (pos_ < texto_.size() && EsDePalabra(texto_[pos_])) ++pos_;
    if (!kInicios.Tiene(texto_.substr(siguiente, pos_ - siguiente))) return std::nullopt;
    return TramoInsercion{inicio, fin, valores, siguiente};
  }

  bool Hay(char c) const { return pos_ < texto_.size() && texto_[pos_] == c; }

  // Blanks as a statement of the suite has them; true when there was one.
  bool Blancos() {
    const std::size_t antes = pos_;
    while (pos_ < texto_.size() && (Hay(' ') || Hay('\t') || Hay('\r') || Hay('\n'))) ++pos_;
    return pos_ > antes;
  }

  // A whole word, in any letter case.
  bool Palabra(std::string_view palabra) {
    const std::size_t desde = pos_;
    while (pos_ < texto_.size() && EsDePalabra(texto_[pos_])) ++pos_;
    return IgualesSinMayusculas(texto_.substr(desde, pos_ - desde), palabra);
  }

  bool Nombre() {
    const std::size_t desde = pos_;
    if (pos_ >= texto_.size() || !EsLetra(texto_[pos_])) return false;
    while (pos_ < texto_.size() && (EsLetra(texto_[pos_]) || EsDigito(texto_[pos_]))) ++pos_;
    if (pos_ < texto_.size() && EsDePalabra(texto_[pos_])) return false;
    const std::string_view nombre = texto_.substr(desde, pos_ - desde);
    return !kInicios.Tiene(nombre) && !kOtrasReservadas.Tiene(nombre);
  }

  bool Valor() {
    if (Hay('\'')) {
      for (++pos_; pos_ < texto_.size(); ++pos_) {
        if (texto_[pos_] != '\'') continue;
        if (pos_ + 1 < texto_.size() && texto_[pos_ + 1] == '\'') {
          ++pos_;
        } else {
          ++pos_;
          return true;
        }
      }
      return false;  // never closed
    }
    if (Hay('-') || Hay('+')) ++pos_;
    const std::size_t digitos = pos_;
    while (pos_ < texto_.size() && EsDigito(texto_[pos_])) ++pos_;
    if (pos_ == digitos) return false;
    if (Hay('.')) {
      ++pos_;
      while (pos_ < texto_.size() && EsDigito(texto_[pos_])) ++pos_;
    }
    return pos_ >= texto_.size() || !EsDePalabra(texto_[pos_]);
  }

  // "(" item, item, ... ")" with blanks anywhere between.
  bool Lista(bool (Lector::*elemento)()) {
    Blancos();
    if (!Hay('(')) return false;
    ++pos_;
    for (;;) {
      Blancos();
      if (!(this->*elemento)()) return false;
      Blancos();
      if (Hay(')')) {
        ++pos_;
        return true;
      }
      if (!Hay(',')) return false;
      ++pos_;
    }
  }

  std::string_view texto_;
  std::size_t pos_;
};

}  // namespace

std::optional<TramoInsercion> InsercionSimple(std::string_view lote, std::size_t desde) {
  return Lector(lote, desde).Leer();
}

std::optional<TramoInsercion> InsercionSimple(std::string_view lote, std::size_t desde,
                                              std::string_view nombres) {
  return Lector(lote, desde).Leer(nombres);
}

std::size_t NombresConocidos::Buscar(std::string_view texto, std::size_t desde) const {
  desde = std::min(texto.find_first_not_of(" \t\r\n", desde), texto.size());
  const std::string_view resto = texto.substr(desde);
  for (std::size_t i = 0; i < kMaximo; ++i) {
    if (!nombres_[i].empty() && resto.starts_with(nombres_[i])) return i;
  }
  return std::string_view::npos;
}

std::size_t NombresConocidos::Agregar(std::string_view nombres) {
  const std::size_t i = siguiente_;
  nombres_[i] = nombres;
  siguiente_ = (siguiente_ + 1) % kMaximo;
  return i;
}

}  // namespace tolvane

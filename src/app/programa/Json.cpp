#include "app/programa/Json.h"

#include <charconv>
#include <cstdio>

namespace tolvane {
namespace {

// The length of the UTF-8 sequence at `texto[i]`, 0 when it is not a valid one.
std::size_t LargoUtf8(std::string_view texto, std::size_t i) {
  const auto c = static_cast<unsigned char>(texto[i]);
  std::size_t largo = 0;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF)
    largo = 2;
  else if (c >= 0xE0 && c <= 0xEF)
    largo = 3;
  else if (c >= 0xF0 && c <= 0xF4)
    largo = 4;
  else
    return 0;
  if (i + largo > texto.size()) return 0;
  for (std::size_t k = 1; k < largo; ++k) {
    if ((static_cast<unsigned char>(texto[i + k]) & 0xC0) != 0x80) return 0;
  }
  return largo;
}

void AgregarCodigo(std::string& destino, unsigned codigo) {
  if (codigo < 0x80) {
    destino += static_cast<char>(codigo);
  } else if (codigo < 0x800) {
    destino += static_cast<char>(0xC0 | (codigo >> 6));
    destino += static_cast<char>(0x80 | (codigo & 0x3F));
  } else {
    destino += static_cast<char>(0xE0 | (codigo >> 12));
    destino += static_cast<char>(0x80 | ((codigo >> 6) & 0x3F));
    destino += static_cast<char>(0x80 | (codigo & 0x3F));
  }
}

class Lector {
 public:
  explicit Lector(std::string_view texto) : texto_(texto) {}

  std::optional<ObjetoJson> Objeto() {
    ObjetoJson objeto;
    Blancos();
    if (!Tomar('{')) return std::nullopt;
    Blancos();
    if (Tomar('}')) return Final(std::move(objeto));
    do {
      Blancos();
      std::optional<std::string> nombre = Cadena();
      Blancos();
      if (!nombre || !Tomar(':')) return std::nullopt;
      Blancos();
      std::optional<ValorJson> valor = Valor();
      if (!valor) return std::nullopt;
      objeto.emplace_back(std::move(*nombre), std::move(*valor));
      Blancos();
    } while (Tomar(','));
    if (!Tomar('}')) return std::nullopt;
    return Final(std::move(objeto));
  }

 private:
  std::optional<ObjetoJson> Final(ObjetoJson objeto) {
    Blancos();
    if (pos_ != texto_.size()) return std::nullopt;
    return objeto;
  }

  void Blancos() {
    while (pos_ < texto_.size() && (texto_[pos_] == ' ' || texto_[pos_] == '\t' ||
                                    texto_[pos_] == '\r' || texto_[pos_] == '\n')) {
      ++pos_;
    }
  }

  bool Tomar(char c) {
    if (pos_ >= texto_.size() || texto_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  bool Palabra(std::string_view palabra) {
    if (texto_.substr(pos_, palabra.size()) != palabra) return false;
    pos_ += palabra.size();
    return true;
  }

  std::optional<ValorJson> Valor() {
    if (pos_ >= texto_.size()) return std::nullopt;
    if (texto_[pos_] == '"') {
      std::optional<std::string> cadena = Cadena();
      if (!cadena) return std::nullopt;
      return ValorJson(std::move(*cadena));
    }
    if (Palabra("null")) return ValorJson(nullptr);
    if (Palabra("true")) return ValorJson(true);
    if (Palabra("false")) return ValorJson(false);
    const std::size_t inicio = pos_;
    if (texto_[pos_] == '-') ++pos_;
    while (pos_ < texto_.size() && texto_[pos_] >= '0' && texto_[pos_] <= '9') ++pos_;
    long long numero = 0;
    const char* fin = texto_.data() + pos_;
    const auto [ptr, error] = std::from_chars(texto_.data() + inicio, fin, numero);
    if (error != std::errc() || ptr != fin) return std::nullopt;
    return ValorJson(numero);
  }

  std::optional<unsigned> Hex4() {
    if (pos_ + 4 > texto_.size()) return std::nullopt;
    unsigned codigo = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = texto_[pos_++];
      codigo <<= 4;
      if (c >= '0' && c <= '9')
        codigo |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        codigo |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        codigo |= static_cast<unsigned>(c - 'A' + 10);
      else
        return std::nullopt;
    }
    return codigo;
  }

  std::optional<std::string> Cadena() {
    if (!Tomar('"')) return std::nullopt;
    std::string cadena;
    while (pos_ < texto_.size()) {
      const char c = texto_[pos_++];
      if (c == '"') return cadena;
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        cadena += c;
        continue;
      }
      if (pos_ >= texto_.size()) return std::nullopt;
      switch (texto_[pos_++]) {
        case '"':
          cadena += '"';
          break;
        case '\\':
          cadena += '\\';
          break;
        case '/':
          cadena += '/';
          break;
        case 'b':
          cadena += '\b';
          break;
        case 'f':
          cadena += '\f';
          break;
        case 'n':
          cadena += '\n';
          break;
        case 'r':
          cadena += '\r';
          break;
        case 't':
          cadena += '\t';
          break;
        case 'u': {
          // The writer escapes only control characters; anything else
          // outside the basic plane stays a replacement character.
          const std::optional<unsigned> codigo = Hex4();
          if (!codigo) return std::nullopt;
          AgregarCodigo(cadena, *codigo >= 0xD800 && *codigo <= 0xDFFF ? 0xFFFD : *codigo);
          break;
        }
        default:
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

  std::string_view texto_;
  std::size_t pos_ = 0;
};

const ValorJson* Buscar(const ObjetoJson& objeto, std::string_view nombre) {
  for (const auto& [clave, valor] : objeto) {
    if (clave == nombre) return &valor;
  }
  return nullptr;
}

}  // namespace

std::string CadenaJson(std::string_view texto) {
  std::string resultado = "\"";
  for (std::size_t i = 0; i < texto.size();) {
    const char c = texto[i];
    const std::size_t largo = LargoUtf8(texto, i);
    if (largo == 0) {
      resultado += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    if (c == '"' || c == '\\') {
      resultado += '\\';
      resultado += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      resultado += escape;
    } else {
      resultado.append(texto.substr(i, largo));
    }
    i += largo;
  }
  return resultado + "\"";
}

std::string LineaJson(const ObjetoJson& objeto) {
  std::string linea = "{";
  for (const auto& [nombre, valor] : objeto) {
    if (linea.size() > 1) linea += ',';
    linea += CadenaJson(nombre) + ':';
    if (std::holds_alternative<std::nullptr_t>(valor)) {
      linea += "null";
    } else if (const bool* si = std::get_if<bool>(&valor)) {
      linea += *si ? "true" : "false";
    } else if (const long long* numero = std::get_if<long long>(&valor)) {
      linea += std::to_string(*numero);
    } else {
      linea += CadenaJson(std::get<std::string>(valor));
    }
  }
  return linea + "}";
}

std::optional<ObjetoJson> LeerLineaJson(std::string_view linea) {
  return Lector(linea).Objeto();
}

std::optional<long long> Entero(const ObjetoJson& objeto, std::string_view nombre) {
  const ValorJson* valor = Buscar(objeto, nombre);
  if (valor == nullptr) return std::nullopt;
  if (const long long* numero = std::get_if<long long>(valor)) return *numero;
  return std::nullopt;
}

std::string Texto(const ObjetoJson& objeto, std::string_view nombre) {
  const ValorJson* valor = Buscar(objeto, nombre);
  if (valor == nullptr) return {};
  if (const std::string* texto = std::get_if<std::string>(valor)) return *texto;
  return {};
}

}  // namespace tolvane

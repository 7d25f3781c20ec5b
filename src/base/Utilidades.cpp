/*
 * Holds the suite's text and value helpers: reading a leading number with either decimal
 * separator, padding and cutting by characters, trimming paths and prefixes, counting words, and
 * the reversible stored form of credentials. Character counts treat every byte that is not a UTF-8
 * continuation byte (10xxxxxx) as the start of a character.
 */
#include "base/Utilidades.h"

#include <cctype>
#include <cmath>

namespace tolvane {
namespace {

constexpr std::string_view kClaveOfuscado = "tolvane";
constexpr std::string_view kPrefijoOfuscado = "~";
constexpr char kHex[] = "0123456789ABCDEF";

bool EsBlanco(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Moneda ValorNumerico(std::string_view texto) {
  std::size_t i = 0;
  while (i < texto.size() && EsBlanco(texto[i])) ++i;
  bool negativo = false;
  if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) {
    negativo = texto[i] == '-';
    ++i;
  }
  const std::size_t inicio = i;
  std::size_t puntos = 0;
  std::size_t comas = 0;
  std::size_t ultimoSeparador = std::string_view::npos;
  while (i < texto.size() && (std::isdigit(static_cast<unsigned char>(texto[i])) ||
                              texto[i] == '.' || texto[i] == ',')) {
    if (texto[i] == '.') ++puntos;
    if (texto[i] == ',') ++comas;
    if (texto[i] == '.' || texto[i] == ',') ultimoSeparador = i;
    ++i;
  }
  const std::string_view numero = texto.substr(inicio, i - inicio);
  char decimal = '\0';
  // With both kinds present the last one decides: "1.234,5" has one point and one comma, and the
  // comma comes last, so it is the decimal separator. With no decimal chosen, as in "1.234.567",
  // every separator is dropped and the digits read as 1234567.
  if (puntos > 0 && comas > 0) {
    decimal = texto[ultimoSeparador];
  } else if (puntos == 1) {
    decimal = '.';
  } else if (comas == 1) {
    decimal = ',';
  }
  std::string normal;
  bool hayDigitos = false;
  for (std::size_t k = 0; k < numero.size(); ++k) {
    const char c = numero[k];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      normal += c;
      hayDigitos = true;
    } else if (c == decimal && inicio + k == ultimoSeparador) {
      normal += '.';
    }
  }
  // Text with no digits, such as "", "-" or "abc", gives zero currency.
  if (!hayDigitos) return Moneda{};
  const double valor = std::strtod(normal.c_str(), nullptr);
  return Moneda::DesdeDoble(negativo ? -valor : valor);
}

std::string Rellenar(std::string_view texto, int largo) {
  std::string codigo = Recortar(texto);
  std::size_t caracteres = 0;
  for (char c : codigo) {
    // Only lead bytes are counted, so "ñ" counts as one character: Rellenar("ñ", 3) gives two
    // blanks, then "ñ".
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++caracteres;
  }
  if (largo > 0 && caracteres < static_cast<std::size_t>(largo)) {
    codigo.insert(0, static_cast<std::size_t>(largo) - caracteres, ' ');
  }
  return codigo;
}

std::string AgregarBarra(std::string_view ruta) {
  while (!ruta.empty() && (ruta.back() == '\\' || ruta.back() == '/')) ruta.remove_suffix(1);
  return std::string(ruta) + "\\";
}

std::string QuitarCaracter(std::string_view texto, char caracter) {
  while (!texto.empty() && texto.front() == caracter) texto.remove_prefix(1);
  return std::string(texto);
}

std::string Codificar(std::string_view texto) {
  std::string resultado(kPrefijoOfuscado);
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // Each byte is XORed with the key byte at its position modulo the key's length and written as
    // two uppercase hex digits, so n bytes give the prefix plus 2n characters.
    const auto byte = static_cast<unsigned char>(
        static_cast<unsigned char>(texto[i]) ^
        static_cast<unsigned char>(kClaveOfuscado[i % kClaveOfuscado.size()]));
    resultado += kHex[byte >> 4];
    resultado += kHex[byte & 0x0F];
  }
  return resultado;
}

std::string Decodificar(std::string_view texto) {
  if (!texto.starts_with(kPrefijoOfuscado) || (texto.size() - kPrefijoOfuscado.size()) % 2 != 0) {
    return std::string(texto);
  }
  const std::string_view hex = texto.substr(kPrefijoOfuscado.size());
  std::string resultado;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int alto = ValorHex(hex[i]);
    const int bajo = ValorHex(hex[i + 1]);
    // Only uppercase hex digits are accepted, as Codificar writes them; a lowercase or other
    // character returns the whole input unchanged, not a partial result.
    if (alto < 0 || bajo < 0) return std::string(texto);
    const auto byte = static_cast<unsigned char>((alto << 4) | bajo);
    resultado += static_cast<char>(
        byte ^ static_cast<unsigned char>(kClaveOfuscado[(i / 2) % kClaveOfuscado.size()]));
  }
  return resultado;
}

int ContarPalabras(std::string_view texto) {
  int palabras = 0;
  bool enPalabra = false;
  for (char c : texto) {
    if (EsBlanco(c)) {
      enPalabra = false;
    } else if (!enPalabra) {
      enPalabra = true;
      ++palabras;
    }
  }
  return palabras;
}

std::string Truncar(std::string_view texto, int largo) {
  if (largo <= 0) return {};
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
      // Returns the bytes before the lead byte of character largo+1: Truncar("ñandú", 2) gives
      // "ña".
      if (caracteres == static_cast<std::size_t>(largo)) return std::string(texto.substr(0, i));
      ++caracteres;
    }
  }
  return std::string(texto);
}

}  // namespace tolvane

/*
 * Escapes text for the report pages by mapping each character, one at a time, to a character
 * reference or keeping it. Attribute escaping extends text escaping by falling back to
 * ReferenciaTexto.
 */
#include "reports/Html.h"

namespace tolvane {
namespace {

// The reference for `c`, or nullptr when `c` stays as it is.
const char* ReferenciaTexto(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      return nullptr;
  }
}

// Whitespace, "=" and "`" first; every other character is handled as in ReferenciaTexto.
const char* ReferenciaEnlace(char c) {
  switch (c) {
    case ' ':
      return "&#32;";
    case '\t':
      return "&#9;";
    case '\n':
      return "&#10;";
    case '\f':
      return "&#12;";
    case '\r':
      return "&#13;";
    case '=':
      return "&#61;";
    case '`':
      return "&#96;";
    default:
      return ReferenciaTexto(c);
  }
}

template <typename Referencia>
std::string Escapar(std::string_view texto, Referencia referencia) {
  // The result starts with room for the input's size and grows as references are added. For
  // example, "a b&c" becomes "a&#32;b&amp;c" through ValorDeEnlace.
  std::string resultado;
  resultado.reserve(texto.size());
  for (char c : texto) {
    if (const char* ref = referencia(c)) {
      resultado += ref;
    } else {
      resultado += c;
    }
  }
  return resultado;
}

}  // namespace

std::string TextoHtml(std::string_view texto) {
  return Escapar(texto, ReferenciaTexto);
}

std::string ValorDeEnlace(std::string_view texto) {
  return Escapar(texto, ReferenciaEnlace);
}

}  // namespace tolvane

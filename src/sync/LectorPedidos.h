#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ErrorEjecucion.h"

namespace tolvane {

// The statements of a transfer file, in file order, from its bytes as they
// are on disk (Windows-1252), as UTF-8 text.
//
// The file is read as delimited fields: a field that begins with a double
// quote runs to the next double quote, which may hold commas and
// apostrophes; an unquoted field ends at the next comma or at the line end,
// without the blanks around it. Empty fields (the empty first line) are left
// out. Lines end with CR LF, LF or CR.
//
// What Windows tools leave is taken as they mean it: a file that starts with
// the UTF-8 byte-order mark is read as UTF-8 (without the mark), and one
// Ctrl-Z (0x1A) as the very last byte is no part of the file.
//
// Raises NoEsArchivoDePedidos when the bytes are not a text of that form,
// naming the line and column: a quote that is never closed, text after a
// closing quote, a NUL or other control byte (a binary or damaged file), or,
// after the mark, bytes that are not UTF-8.
std::vector<std::string> LeerSentencias(std::string_view contenido);

// "El archivo no es un archivo de pedidos: <motivo>"; a caller that names the
// file itself says the rest with Motivo().
class NoEsArchivoDePedidos : public ErrorEjecucion {
 public:
  explicit NoEsArchivoDePedidos(std::string motivo);
  // Why, and where: "contiene el carácter de control 0 (línea 1, columna 3)".
  const std::string& Motivo() const noexcept { return motivo_; }

 private:
  std::string motivo_;
};

// A statement as the file holds it, before it is converted to UTF-8.
struct SentenciaDelArchivo {
  std::string_view bytes;  // Windows-1252, or UTF-8 when `utf8`
  std::size_t linea;       // of the file, from 1, where the statement starts
  bool utf8;

  // Its first `caracteres` characters in UTF-8, with "…" when there is more:
  // what a message may quote of it.
  std::string Extracto(std::size_t caracteres) const;
};

// Checks the file whole as LeerSentencias does, then hands `ver` each of its
// statements in file order, without copying any.
void RecorrerSentencias(std::string_view contenido,
                        const std::function<void(const SentenciaDelArchivo& sentencia)>& ver);

// The import batch of a transfer file, made in the place of the file's own
// bytes (`contenido`, as on disk), so that a large file is never held twice:
// CR LF and the statement (UTF-8) for every statement, in file order, that
// `tomar` accepts. `tomar` sees each statement once, in order, in UTF-8 and
// as the file holds it (with the line of the file, from 1, on which it
// begins). The file is checked whole first and raises as LeerSentencias
// does, before `tomar` is called and before `contenido` changes.
void ConvertirEnLote(std::string& contenido,
                     const std::function<bool(std::string_view sentencia,
                                              const SentenciaDelArchivo& delArchivo)>& tomar);

}  // namespace tolvane

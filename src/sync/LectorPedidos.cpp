#include "sync/LectorPedidos.h"

#include <cstring>
#include <optional>

#include "base/ErrorEjecucion.h"
#include "os/Codificacion.h"

namespace tolvane {
namespace {

bool EsFinDeLinea(char c) {
  return c == '\r' || c == '\n';
}
bool EsBlanco(char c) {
  return c == ' ' || c == '\t';
}

// The number of line ends (CR LF, LF or CR) in `texto`.
std::size_t FinesDeLinea(std::string_view texto) {
  std::size_t fines = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\n' || (texto[i] == '\r' && (i + 1 == texto.size() || texto[i + 1] != '\n'))) {
      ++fines;
    }
  }
  return fines;
}

// What the file holds beyond its bytes: a UTF-8 byte-order mark at the start
// (Windows' editors write one) makes the file UTF-8; one Ctrl-Z at the very
// end (what "copy /a" appends) is no part of it.
struct Cuerpo {
  std::string_view texto;
  std::size_t inicio;  // of `texto` in the file's bytes
  bool utf8;
};

Cuerpo CuerpoDe(std::string_view contenido) {
  constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";
  Cuerpo cuerpo{contenido, 0, contenido.starts_with(kMarcaUtf8)};
  if (cuerpo.utf8) {
    cuerpo.texto.remove_prefix(kMarcaUtf8.size());
    cuerpo.inicio = kMarcaUtf8.size();
  }
  if (cuerpo.texto.ends_with('\x1A')) cuerpo.texto.remove_suffix(1);
  return cuerpo;
}

// "línea L, columna C" of the byte at `posicion` of `texto`, counted in
// characters of the file.
std::string LineaYColumna(const Cuerpo& cuerpo, std::size_t posicion) {
  const std::string_view antes = cuerpo.texto.substr(0, posicion);
  const std::size_t finLinea = antes.find_last_of("\r\n");
  const std::string_view enLinea =
      finLinea == std::string_view::npos ? antes : antes.substr(finLinea + 1);
  std::size_t columna = 1;
  for (const char c : enLinea) {
    if (!cuerpo.utf8 || (static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columna;
  }
  return "línea " + std::to_string(FinesDeLinea(antes) + 1) + ", columna " +
         std::to_string(columna);
}

[[noreturn]] void Rechazar(const std::string& motivo, const Cuerpo& cuerpo, std::size_t posicion) {
  throw NoEsArchivoDePedidos(motivo + " (" + LineaYColumna(cuerpo, posicion) + ")");
}

// The length of the UTF-8 sequence at `i`, 0 when it is not a valid one.
std::size_t LargoUtf8(std::string_view texto, std::size_t i) {
  const auto c = static_cast<unsigned char>(texto[i]);
  std::size_t largo = 0;
  unsigned minimo = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    largo = 2;
    minimo = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    largo = 3;
    minimo = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    largo = 4;
    minimo = 0x10000;
  } else {
    return 0;
  }
  if (i + largo > texto.size()) return 0;
  unsigned codigo = c & (0x7F >> largo);
  for (std::size_t k = 1; k < largo; ++k) {
    const auto siguiente = static_cast<unsigned char>(texto[i + k]);
    if ((siguiente & 0xC0) != 0x80) return 0;
    codigo = (codigo << 6) | (siguiente & 0x3F);
  }
  const bool valido =
      codigo >= minimo && codigo <= 0x10FFFF && (codigo < 0xD800 || codigo > 0xDFFF);
  return valido ? largo : 0;
}

void ExigirTexto(const Cuerpo& cuerpo) {
  const std::string_view texto = cuerpo.texto;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const auto c = static_cast<unsigned char>(texto[i]);
    if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) {
      Rechazar("contiene el carácter de control " + std::to_string(c), cuerpo, i);
    }
    if (cuerpo.utf8 && c >= 0x80) {
      const std::size_t largo = LargoUtf8(texto, i);
      if (largo == 0) {
        Rechazar("empieza como UTF-8 pero contiene bytes que no lo son", cuerpo, i);
      }
      i += largo - 1;
    }
  }
}

// Reads the fields of the file's bytes. Every delimiter is ASCII and no
// byte of a Windows-1252 character, nor of a UTF-8 sequence, is, so the
// fields are those of the text in UTF-8.
class Lector {
 public:
  explicit Lector(const Cuerpo& cuerpo) : cuerpo_(cuerpo), texto_(cuerpo.texto) {}

  bool Fin() const { return pos_ >= texto_.size(); }
  // Where reading goes on: everything before it has been read.
  std::size_t Posicion() const { return pos_; }

  // Reads one field (possibly empty) and the delimiter after it.
  std::string_view Campo() {
    while (pos_ < texto_.size() && EsBlanco(texto_[pos_])) ++pos_;
    if (pos_ < texto_.size() && texto_[pos_] == '"') return CampoCitado();
    const std::size_t inicio = pos_;
    while (pos_ < texto_.size() && texto_[pos_] != ',' && !EsFinDeLinea(texto_[pos_])) ++pos_;
    std::size_t fin = pos_;
    while (fin > inicio && EsBlanco(texto_[fin - 1])) --fin;
    SaltarDelimitador();
    return texto_.substr(inicio, fin - inicio);
  }

 private:
  std::string_view CampoCitado() {
    const std::size_t apertura = pos_;
    const std::size_t cierre = texto_.find('"', apertura + 1);
    if (cierre == std::string_view::npos) Fallar("una comilla sin cerrar", apertura);
    pos_ = cierre + 1;
    while (pos_ < texto_.size() && EsBlanco(texto_[pos_])) ++pos_;
    if (pos_ < texto_.size() && texto_[pos_] != ',' && !EsFinDeLinea(texto_[pos_])) {
      Fallar("texto después de la comilla de cierre", pos_);
    }
    SaltarDelimitador();
    return texto_.substr(apertura + 1, cierre - apertura - 1);
  }

  void SaltarDelimitador() {
    if (pos_ >= texto_.size()) return;
    if (texto_[pos_] == ',') {
      ++pos_;
    } else if (texto_[pos_] == '\r') {
      ++pos_;
      if (pos_ < texto_.size() && texto_[pos_] == '\n') ++pos_;
    } else if (texto_[pos_] == '\n') {
      ++pos_;
    }
  }

  [[noreturn]] void Fallar(const std::string& motivo, std::size_t posicion) const {
    Rechazar(motivo, cuerpo_, posicion);
  }

  const Cuerpo& cuerpo_;
  std::string_view texto_;
  std::size_t pos_ = 0;
};

// The whole file is checked before any of its statements is handed out.
Cuerpo Comprobar(std::string_view contenido) {
  const Cuerpo cuerpo = CuerpoDe(contenido);
  ExigirTexto(cuerpo);
  for (Lector lector(cuerpo); !lector.Fin();) lector.Campo();
  return cuerpo;
}

std::string ComoUtf8(const Cuerpo& cuerpo, std::string_view campo) {
  return cuerpo.utf8 ? std::string(campo) : Cp1252AUtf8(campo);
}

}  // namespace

NoEsArchivoDePedidos::NoEsArchivoDePedidos(std::string motivo)
    : ErrorEjecucion(nro_error::kErrorEntradaSalida,
                     "El archivo no es un archivo de pedidos: " + motivo),
      motivo_(std::move(motivo)) {}

std::string SentenciaDelArchivo::Extracto(std::size_t caracteres) const {
  std::size_t corte = 0;
  for (std::size_t vistos = 0; corte < bytes.size() && vistos < caracteres; ++corte) {
    if (!utf8 || (static_cast<unsigned char>(bytes[corte]) & 0xC0) != 0x80) ++vistos;
  }
  while (utf8 && corte < bytes.size() &&
         (static_cast<unsigned char>(bytes[corte]) & 0xC0) == 0x80) {
    ++corte;
  }
  const std::string_view parte = bytes.substr(0, corte);
  return (utf8 ? std::string(parte) : Cp1252AUtf8(parte)) + (corte < bytes.size() ? "…" : "");
}

std::vector<std::string> LeerSentencias(std::string_view contenido) {
  const Cuerpo cuerpo = Comprobar(contenido);
  std::vector<std::string> sentencias;
  for (Lector lector(cuerpo); !lector.Fin();) {
    const std::string_view campo = lector.Campo();
    if (!campo.empty()) sentencias.push_back(ComoUtf8(cuerpo, campo));
  }
  return sentencias;
}

void RecorrerSentencias(std::string_view contenido,
                        const std::function<void(const SentenciaDelArchivo& sentencia)>& ver) {
  const Cuerpo cuerpo = Comprobar(contenido);
  std::size_t linea = 1;
  std::size_t contadoHasta = 0;
  for (Lector lector(cuerpo); !lector.Fin();) {
    const std::string_view campo = lector.Campo();
    if (campo.empty()) continue;
    const auto inicio = static_cast<std::size_t>(campo.data() - cuerpo.texto.data());
    linea += FinesDeLinea(cuerpo.texto.substr(contadoHasta, inicio - contadoHasta));
    contadoHasta = inicio;
    ver({campo, linea, cuerpo.utf8});
  }
}

void ConvertirEnLote(std::string& contenido,
                     const std::function<bool(std::string_view sentencia,
                                              const SentenciaDelArchivo& delArchivo)>& tomar) {
  const Cuerpo cuerpo = Comprobar(contenido);
  // Lines are counted up to the end of each field as soon as it is read,
  // before the batch is written over it.
  std::size_t finesAntes = 0;
  std::size_t contadoHasta = 0;
  // The batch is written over the bytes already read: a line of the file
  // takes four bytes more than its statement takes in the batch. Only where
  // letters beyond ASCII have eaten that room does the rest go to a string
  // of its own.
  std::size_t escrito = 0;
  std::optional<std::string> aparte;
  std::string sentencia;
  for (Lector lector(cuerpo); !lector.Fin();) {
    const std::string_view campo = lector.Campo();
    const auto inicio = static_cast<std::size_t>(campo.data() - cuerpo.texto.data());
    finesAntes += FinesDeLinea(cuerpo.texto.substr(contadoHasta, inicio - contadoHasta));
    const std::size_t linea = finesAntes + 1;
    finesAntes += FinesDeLinea(cuerpo.texto.substr(inicio, lector.Posicion() - inicio));
    contadoHasta = lector.Posicion();
    if (campo.empty()) continue;
    sentencia = ComoUtf8(cuerpo, campo);
    if (!tomar(sentencia, {campo, linea, cuerpo.utf8})) continue;
    if (!aparte && escrito + 2 + sentencia.size() > cuerpo.inicio + lector.Posicion()) {
      aparte = contenido.substr(0, escrito);
    }
    if (aparte) {
      *aparte += "\r\n";
      *aparte += sentencia;
    } else {
      std::memcpy(&contenido[escrito], "\r\n", 2);
      std::memcpy(&contenido[escrito + 2], sentencia.data(), sentencia.size());
      escrito += 2 + sentencia.size();
    }
  }
  if (aparte) {
    contenido = std::move(*aparte);
  } else {
    contenido.resize(escrito);
  }
}

}  // namespace tolvane

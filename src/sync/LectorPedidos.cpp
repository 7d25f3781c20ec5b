#include "sync/LectorPedidos.h"

#include <cstring>
#include <optional>

#include "errors/ErrorEjecucion.h"
#include "os/Codificacion.h"

namespace tolvane {
namespace {

bool EsFinDeLinea(char c) {
  return c == '\r' || c == '\n';
}
bool EsBlanco(char c) {
  return c == ' ' || c == '\t';
}

[[noreturn]] void NoEsArchivoDePedidos(const std::string& motivo, std::size_t posicion) {
  throw ErrorEjecucion(nro_error::kErrorEntradaSalida,
                       "El archivo no es un archivo de pedidos: " + motivo + " (posición " +
                           std::to_string(posicion + 1) + ")");
}

void ExigirTexto(std::string_view contenido) {
  for (std::size_t i = 0; i < contenido.size(); ++i) {
    const auto c = static_cast<unsigned char>(contenido[i]);
    if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) {
      NoEsArchivoDePedidos("contiene el carácter de control " + std::to_string(c), i);
    }
  }
}

// Reads the fields of the file's bytes. Every delimiter is ASCII and no
// byte of a Windows-1252 character is, so the fields are those of the text
// in UTF-8; a position in a message is one in that text.
class Lector {
 public:
  explicit Lector(std::string_view texto) : texto_(texto) {}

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
    NoEsArchivoDePedidos(motivo, Cp1252AUtf8(texto_.substr(0, posicion)).size());
  }

  std::string_view texto_;
  std::size_t pos_ = 0;
};

// The whole file is checked before any of its statements is handed out.
void Comprobar(std::string_view contenido) {
  ExigirTexto(contenido);
  for (Lector lector(contenido); !lector.Fin();) lector.Campo();
}

}  // namespace

std::vector<std::string> LeerSentencias(std::string_view contenido) {
  Comprobar(contenido);
  std::vector<std::string> sentencias;
  for (Lector lector(contenido); !lector.Fin();) {
    const std::string_view campo = lector.Campo();
    if (!campo.empty()) sentencias.push_back(Cp1252AUtf8(campo));
  }
  return sentencias;
}

void ConvertirEnLote(std::string& contenido,
                     const std::function<bool(std::string_view sentencia)>& tomar) {
  Comprobar(contenido);
  // The batch is written over the bytes already read: a line of the file
  // takes four bytes more than its statement takes in the batch. Only where
  // letters beyond ASCII have eaten that room does the rest go to a string
  // of its own.
  std::size_t escrito = 0;
  std::optional<std::string> aparte;
  std::string sentencia;
  for (Lector lector(contenido); !lector.Fin();) {
    const std::string_view campo = lector.Campo();
    if (campo.empty()) continue;
    sentencia = Cp1252AUtf8(campo);
    if (!tomar(sentencia)) continue;
    if (!aparte && escrito + 2 + sentencia.size() > lector.Posicion()) {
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

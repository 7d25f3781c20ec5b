#include "sync/LectorPedidos.h"

#include <utility>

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

class Lector {
 public:
  explicit Lector(std::string texto) : texto_(std::move(texto)) {}

  std::vector<std::string> Sentencias() {
    std::vector<std::string> sentencias;
    while (pos_ < texto_.size()) {
      std::string campo = Campo();
      if (!campo.empty()) sentencias.push_back(std::move(campo));
    }
    return sentencias;
  }

 private:
  // Reads one field and the delimiter after it.
  std::string Campo() {
    while (pos_ < texto_.size() && EsBlanco(texto_[pos_])) ++pos_;
    if (pos_ < texto_.size() && texto_[pos_] == '"') return CampoCitado();
    const std::size_t inicio = pos_;
    while (pos_ < texto_.size() && texto_[pos_] != ',' && !EsFinDeLinea(texto_[pos_])) ++pos_;
    std::size_t fin = pos_;
    while (fin > inicio && EsBlanco(texto_[fin - 1])) --fin;
    std::string campo(texto_.substr(inicio, fin - inicio));
    SaltarDelimitador();
    return campo;
  }

  std::string CampoCitado() {
    const std::size_t apertura = pos_;
    const std::size_t cierre = texto_.find('"', apertura + 1);
    if (cierre == std::string::npos) NoEsArchivoDePedidos("una comilla sin cerrar", apertura);
    std::string campo(texto_.substr(apertura + 1, cierre - apertura - 1));
    pos_ = cierre + 1;
    while (pos_ < texto_.size() && EsBlanco(texto_[pos_])) ++pos_;
    if (pos_ < texto_.size() && texto_[pos_] != ',' && !EsFinDeLinea(texto_[pos_])) {
      NoEsArchivoDePedidos("texto después de la comilla de cierre", pos_);
    }
    SaltarDelimitador();
    return campo;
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

  std::string texto_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<std::string> LeerSentencias(std::string_view contenido) {
  ExigirTexto(contenido);
  return Lector(Cp1252AUtf8(contenido)).Sentencias();
}

}  // namespace tolvane

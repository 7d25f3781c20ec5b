#include "sync/MarcasDeEnvio.h"

#include <cstring>

#include "components/clsConexion.h"

namespace tolvane {

void MarcasDeEnvio::Agregar(std::string_view idComprobante, std::string_view cuenta) {
  for (const std::string_view valor : {idComprobante, cuenta}) {
    const std::size_t largo = valor.size();
    claves_.append(reinterpret_cast<const char*>(&largo), sizeof largo);
    claves_.append(valor);
  }
}

std::string_view MarcasDeEnvio::Leer() {
  std::size_t largo = 0;
  std::memcpy(&largo, claves_.data() + leido_, sizeof largo);
  const std::string_view valor(claves_.data() + leido_ + sizeof largo, largo);
  leido_ += sizeof largo + largo;
  return valor;
}

std::optional<std::string_view> MarcasDeEnvio::SiguientePieza() {
  if (leido_ >= claves_.size()) return std::nullopt;
  pieza_.clear();
  for (std::size_t i = 0; i < kPorPieza && leido_ < claves_.size(); ++i) {
    const std::string_view id = Leer();
    const std::string_view cuenta = Leer();
    pieza_ += "\r\n UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE IDCOMPROBANTE=";
    pieza_ += Cnn().FormatearValor(id, "'");
    pieza_ += " AND CUENTA=";
    pieza_ += Cnn().FormatearValor(cuenta, "'");
    pieza_ += " AND TC='NP'";
  }
  return pieza_;
}

}  // namespace tolvane

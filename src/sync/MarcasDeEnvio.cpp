#include "sync/MarcasDeEnvio.h"

#include "components/clsConexion.h"

namespace tolvane {

void MarcasDeEnvio::Agregar(std::string_view idComprobante, std::string_view cuenta) {
  if (bloques_.empty() || bloques_.back().size() >= kBloque) {
    bloques_.emplace_back().reserve(kBloque + 64);
  }
  Guardar(idComprobante);
  Guardar(cuenta);
}

void MarcasDeEnvio::Guardar(std::string_view valor) {
  std::string& bloque = bloques_.back();
  std::size_t largo = valor.size();
  for (; largo >= 0x80; largo >>= 7) bloque += static_cast<char>(0x80 | (largo & 0x7F));
  bloque += static_cast<char>(largo);
  bloque += valor;
}

std::string_view MarcasDeEnvio::Leer() {
  const std::string& bloque = bloques_[bloque_];
  std::size_t largo = 0;
  for (int desplazamiento = 0;; desplazamiento += 7) {
    const auto byte = static_cast<unsigned char>(bloque[leido_++]);
    largo |= static_cast<std::size_t>(byte & 0x7F) << desplazamiento;
    if (byte < 0x80) break;
  }
  const std::string_view valor(bloque.data() + leido_, largo);
  leido_ += largo;
  return valor;
}

std::optional<std::string_view> MarcasDeEnvio::SiguientePieza() {
  const auto quedan = [&] {
    while (bloque_ < bloques_.size() && leido_ >= bloques_[bloque_].size()) {
      bloques_[bloque_++] = std::string();  // read: its memory goes
      leido_ = 0;
    }
    return bloque_ < bloques_.size();
  };
  if (!quedan()) return std::nullopt;
  pieza_.clear();
  for (std::size_t i = 0; i < kPorPieza && quedan(); ++i) {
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

/*
 * Buffers each order's number and account as length-prefixed values in a memory block, moving
 * every full block to a scratch file, then replays the blocks in the order kept, running kMarcar
 * once per order. Agregar only appends; MarcarSiguiente reads through QuedanPorLeer and Leer.
 */
#include "sync/MarcasDeEnvio.h"

#include <string>

namespace tolvane {

void MarcasDeEnvio::Agregar(std::string_view idComprobante, std::string_view cuenta) {
  // The size is checked before the order is added, so a block may pass kBloque by one order.
  if (llenando_.size() >= kBloque) {
    if (!apartados_) apartados_.emplace(*sistema_);
    apartados_->Escribir(llenando_);
    largosApartados_.push_back(static_cast<std::uint32_t>(llenando_.size()));
    llenando_.clear();
  }
  Guardar(idComprobante);
  Guardar(cuenta);
}

void MarcasDeEnvio::Guardar(std::string_view valor) {
  std::size_t largo = valor.size();
  // Seven bits per byte, low bits first, with the high bit meaning more follow: length 300 gives
  // 0xAC (0x80 | 44), then 0x02.
  for (; largo >= 0x80; largo >>= 7) llenando_ += static_cast<char>(0x80 | (largo & 0x7F));
  llenando_ += static_cast<char>(largo);
  llenando_ += valor;
}

// The blocks come back in the order they were kept: those set aside first,
// then the one being filled.
bool MarcasDeEnvio::QuedanPorLeer() {
  while (leido_ >= leyendo_.size()) {
    if (siguienteApartado_ < largosApartados_.size()) {
      // Each scratch block is read back with the exact length recorded when it was written.
      leyendo_ = apartados_->Leer(largosApartados_[siguienteApartado_++]);
    } else if (!llenando_.empty()) {
      leyendo_ = std::move(llenando_);
      llenando_.clear();
    } else {
      return false;
    }
    leido_ = 0;
  }
  return true;
}

std::string_view MarcasDeEnvio::Leer() {
  std::size_t largo = 0;
  for (int desplazamiento = 0;; desplazamiento += 7) {
    const auto byte = static_cast<unsigned char>(leyendo_[leido_++]);
    // Reverses Guardar: 0xAC then 0x02 gives 44 | (2 << 7) = 300.
    largo |= static_cast<std::size_t>(byte & 0x7F) << desplazamiento;
    if (byte < 0x80) break;
  }
  // The view points into leyendo_ and stays valid only until the next block replaces it.
  const std::string_view valor(leyendo_.data() + leido_, largo);
  leido_ += largo;
  return valor;
}

bool MarcasDeEnvio::MarcarSiguiente(Motor& motor) {
  if (!QuedanPorLeer()) return false;
  const std::string_view id = Leer();
  const std::string_view cuenta = Leer();
  // The values are copied here, before a later call can refill leyendo_.
  const Valor clave[] = {Valor(std::string(id)), Valor(std::string(cuenta))};
  motor.EjecutarSentencia(kMarcar, clave);
  return true;
}

}  // namespace tolvane

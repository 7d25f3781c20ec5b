#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/Archivos.h"

namespace tolvane {

// The orders an export has written, to be marked as passed on once the
// transfer file is complete. Each order is kept as its number and account
// only, and all but the last few thousand wait in a scratch file; its marking
// statement is made when it runs, a few thousand at a time. An export of any
// size holds about the same memory for them.
class MarcasDeEnvio {
 public:
  // Raises ErrorEjecucion when the scratch file fails.
  void Agregar(std::string_view idComprobante, std::string_view cuenta);

  // The next piece of the marking batch, in the order the orders came: CR LF
  // and " UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE
  // IDCOMPROBANTE='<number>' AND CUENTA='<account>' AND TC='NP'" for each,
  // the values as literals; nullopt after the last. Joined, the pieces are
  // the batch that marks every order added. Valid until the next call.
  // Raises ErrorEjecucion when the scratch file fails.
  std::optional<std::string_view> SiguientePieza();

 private:
  static constexpr std::size_t kPorPieza = 2000;
  // The orders are kept in blocks of about this many bytes; a full block
  // goes to the scratch file.
  static constexpr std::size_t kBloque = 64 * 1024;

  void Guardar(std::string_view valor);
  bool QuedanPorLeer();
  std::string_view Leer();

  // Per order: its number and its account, each after its length (seven bits
  // a byte, the last byte below 128).
  std::string llenando_;
  std::optional<ArchivoTemporal> apartados_;
  std::vector<std::uint32_t> largosApartados_;
  std::size_t siguienteApartado_ = 0;
  std::string leyendo_;
  std::size_t leido_ = 0;  // of leyendo_
  std::string pieza_;
};

}  // namespace tolvane

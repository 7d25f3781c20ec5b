#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The orders an export has written, to be marked as passed on once the
// transfer file is complete. Each order is kept as its number and account
// only; its marking statement is made when it runs, a few thousand at a
// time, so that an export of any size holds little memory for them.
class MarcasDeEnvio {
 public:
  void Agregar(std::string_view idComprobante, std::string_view cuenta);

  // The next piece of the marking batch, in the order the orders came: CR LF
  // and " UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE
  // IDCOMPROBANTE='<number>' AND CUENTA='<account>' AND TC='NP'" for each,
  // the values as literals; nullopt after the last. Joined, the pieces are
  // the batch that marks every order added. Valid until the next call.
  std::optional<std::string_view> SiguientePieza();

 private:
  static constexpr std::size_t kPorPieza = 2000;
  // The orders are kept in blocks of about this many bytes, so that keeping
  // more never copies those kept already.
  static constexpr std::size_t kBloque = 64 * 1024;

  void Guardar(std::string_view valor);
  std::string_view Leer();

  // Per order: its number and its account, each after its length (seven bits
  // a byte, the last byte below 128).
  std::vector<std::string> bloques_;
  std::size_t bloque_ = 0;  // the block being read
  std::size_t leido_ = 0;   // in it
  std::string pieza_;
};

}  // namespace tolvane

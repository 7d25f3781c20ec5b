#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "components/conexion/Motor.h"
#include "os/Archivos.h"

namespace tolvane {

// The orders an export has written, to be marked as passed on once the
// transfer file is complete. Each order is kept as its number and account
// only, and all but the last few thousand wait in a scratch file. Every order
// is marked by the same statement with its values bound, which the database
// prepares once. An export of any size holds about the same memory for them.
class MarcasDeEnvio {
 public:
  // The scratch file is made on `sistema`, which must outlive the object.
  explicit MarcasDeEnvio(const Plataforma& sistema) : sistema_(&sistema) {}

  // Raises ErrorEjecucion when the scratch file fails.
  void Agregar(std::string_view idComprobante, std::string_view cuenta);

  // The statement that marks one order: its number and account bind to the
  // two markers.
  static constexpr std::string_view kMarcar =
      "UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE IDCOMPROBANTE=? AND CUENTA=? "
      "AND TC='NP'";

  // Marks the next order added on `motor`, in the order they came (kMarcar);
  // false after the last. Raises ErrorEjecucion when the scratch file or the
  // statement fails.
  bool MarcarSiguiente(Motor& motor);

 private:
  // The orders are kept in blocks of about this many bytes; a full block
  // goes to the scratch file.
  static constexpr std::size_t kBloque = 64 * 1024;

  void Guardar(std::string_view valor);
  bool QuedanPorLeer();
  std::string_view Leer();

  // Per order: its number and its account, each after its length (seven bits
  // a byte, the last byte below 128).
  const Plataforma* sistema_;
  std::string llenando_;
  std::optional<ArchivoTemporal> apartados_;
  std::vector<std::uint32_t> largosApartados_;
  std::size_t siguienteApartado_ = 0;
  std::string leyendo_;
  std::size_t leido_ = 0;  // of leyendo_
};

}  // namespace tolvane

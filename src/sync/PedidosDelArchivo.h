#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "components/dialecto/InsercionSimple.h"

namespace tolvane {

// An order as a transfer file names it: the voucher type, number and account
// of its header statement, which together identify it in V_MV_CPTE.
struct ClavePedido {
  std::string tc;
  std::string idComprobante;
  std::string cuenta;

  auto operator<=>(const ClavePedido&) const = default;
};

// The key of a header statement, "INSERT INTO V_MV_CPTE (...) VALUES (...)"
// with the columns TC, IDCOMPROBANTE and CUENTA among its literals (names in
// any case, blanks anywhere). nullopt for any other statement.
std::optional<ClavePedido> ClaveDeCabecera(std::string_view sentencia);

// ClaveDeCabecera for the statements of a file, one after another: a plain
// INSERT (InsercionSimple) that shares its text up to its VALUES list with
// the last one read so is told by that part, and its key read from its
// values alone.
class ClavesDeCabecera {
 public:
  std::optional<ClavePedido> De(std::string_view sentencia);

 private:
  struct Forma {
    // Where the key's values stand in the list; none when that names part
    // is no header's.
    std::optional<std::array<std::size_t, 3>> lugares;
    std::size_t columnas = 0;
  };
  NombresConocidos nombres_;
  std::array<Forma, NombresConocidos::kMaximo> formas_;
};

// A line of an order as its statement names it: voucher type, number and
// sequence, which together identify it in V_MV_CPTEINSUMOS.
struct ClaveRenglon {
  std::string tc;
  std::string idComprobante;
  std::string secuencia;
};

// The key of a line statement, "INSERT INTO V_MV_CPTEINSUMOS (...) VALUES
// (...)" with TC, IDCOMPROBANTE and SECUENCIA among its literals; nullopt for
// any other statement.
std::optional<ClaveRenglon> ClaveDeRenglon(std::string_view sentencia);

// The statements of one order in file order: its header and the statements
// after it up to the next header. Statements before the first header form a
// group without a key.
struct PedidoDelArchivo {
  std::optional<ClavePedido> clave;
  std::vector<std::string> sentencias;
};

std::vector<PedidoDelArchivo> AgruparPorPedido(std::vector<std::string> sentencias);

}  // namespace tolvane

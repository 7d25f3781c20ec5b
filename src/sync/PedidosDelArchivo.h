#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

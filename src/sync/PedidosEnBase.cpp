#include "sync/PedidosEnBase.h"

#include <string>

#include "components/clsConexion.h"

namespace tolvane {
namespace {

bool Hay(const ClavePedido& clave, std::string_view condicion) {
  const auto literal = [](const std::string& valor) { return Cnn().FormatearValor(valor, "'"); };
  Recordset rs;
  Cnn().AbrirRecordset("SELECT COUNT(*) AS n FROM V_MV_CPTE WHERE TC=" + literal(clave.tc) +
                           " AND IDCOMPROBANTE=" + literal(clave.idComprobante) +
                           " AND CUENTA=" + literal(clave.cuenta) + std::string(condicion),
                       rs, nullptr, 0, 1, -1, true);
  return rs.Dato("n").AEntero() > 0;
}

}  // namespace

bool PedidoEnBase(const ClavePedido& clave) {
  return Hay(clave, "");
}

bool PedidoPendiente(const ClavePedido& clave) {
  return Hay(clave, " AND (NROCOMPROBANTEASOCIADO='' OR NROCOMPROBANTEASOCIADO IS NULL)");
}

}  // namespace tolvane

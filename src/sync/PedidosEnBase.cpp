/*
 * Asks the station's database whether an order or line exists by counting matching rows. The key
 * values are bound to the markers, never pasted into the text.
 */
#include "sync/PedidosEnBase.h"

#include <string>

#include "components/conexion/Enlace.h"

namespace tolvane {
namespace {

// One query text for every order, so that the backend prepares it once.
bool Hay(Enlace& enlace, const ClavePedido& clave, std::string_view condicion) {
  const Valor valores[] = {Valor(clave.tc), Valor(clave.idComprobante), Valor(clave.cuenta)};
  Recordset rs;
  enlace.AbrirRecordset(
      "SELECT COUNT(*) AS n FROM V_MV_CPTE WHERE TC=? AND IDCOMPROBANTE=? AND CUENTA=?" +
          std::string(condicion),
      valores, rs);
  // Any count above zero means at the least one row matches. The count is read with the station's
  // regional settings.
  return rs.Dato("n").AEntero(enlace.Sistema().regional) > 0;
}

}  // namespace

bool PedidoEnBase(Enlace& enlace, const ClavePedido& clave) {
  return Hay(enlace, clave, "");
}

bool PedidoPendiente(Enlace& enlace, const ClavePedido& clave) {
  // Only this suffix differs from PedidoEnBase, so each of the two checks keeps a fixed query
  // text.
  return Hay(enlace, clave, " AND (NROCOMPROBANTEASOCIADO='' OR NROCOMPROBANTEASOCIADO IS NULL)");
}

bool RenglonEnBase(Enlace& enlace, const ClaveRenglon& clave) {
  const Valor valores[] = {Valor(clave.tc), Valor(clave.idComprobante), Valor(clave.secuencia)};
  Recordset rs;
  enlace.AbrirRecordset(
      "SELECT COUNT(*) AS n FROM V_MV_CPTEINSUMOS WHERE TC=? AND IDCOMPROBANTE=? AND SECUENCIA=?",
      valores, rs);
  return rs.Dato("n").AEntero(enlace.Sistema().regional) > 0;
}

}  // namespace tolvane

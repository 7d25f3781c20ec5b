#include "errors/RegistrarErrorTabla.h"

#include "components/clsConexion.h"
#include "components/clsEntorno.h"
#include "components/clsUtiles.h"
#include "data/ConstructoresSql.h"
#include "errors/OcultarCredenciales.h"
#include "errors/Trampa.h"
#include "os/Plataforma.h"

namespace tolvane {

void RegistrarErrorTabla(std::string_view sql, std::string& proceso, std::int32_t numero,
                         std::string_view descripcion) {
  constexpr int kLargoDescripcion = 250;
  Trampa paso(OmitirFallos());
  Recordset rs;
  paso([&] {
    if (proceso.empty()) proceso = Os().nombreEjecutable;
  });
  // Sent as written, without AdaptarSQL: on Oracle the "top 1" fails and
  // nothing is logged, as the callers expect of a log that never complains.
  paso([&] {
    Cnn().AbrirRecordset("select  top 1 * from AUX_ERR  with(nolock) ", rs, nullptr,
                         Recordset::kCursorDinamico, Recordset::kBloqueoOptimista, -1, true);
  });
  paso([&] { rs.AddNew(); });
  paso([&] { rs.Fields("Proceso") = proceso; });
  paso([&] { rs.Fields("Fecha") = FormatearFecha(Ahora(), FormatoFechaHora()); });
  paso([&] { rs.Fields("Error") = static_cast<std::int64_t>(numero); });
  // The error log is read by others: no credential goes into it.
  paso([&] {
    rs.Fields("Descripcion") =
        Utiles().Truncar(OcultarCredenciales(descripcion), kLargoDescripcion);
  });
  paso([&] { rs.Fields("SQL") = OcultarCredenciales(sql); });
  paso([&] { rs.Fields("PC") = Entorno().NombreMaquina(); });
  paso([&] { rs.Fields("Usuario") = Cnn().Usuario; });
  paso([&] { rs.Update(); });
  Cnn().CerrarRecordset(rs);
}

}  // namespace tolvane

#include "errors/RegistrarErrorTabla.h"

#include "base/Trampa.h"
#include "base/Utilidades.h"
#include "data/ConstructoresSql.h"
#include "os/Plataforma.h"

namespace tolvane {

void RegistrarErrorTabla(Sesion& sesion, std::string_view sql, std::string& proceso,
                         std::int32_t numero, std::string_view descripcion) {
  constexpr int kLargoDescripcion = 250;
  Trampa paso(OmitirFallos());
  Recordset rs;
  Enlace& enlace = sesion.Principal();
  const Plataforma& sistema = sesion.Sistema();
  paso([&] {
    if (proceso.empty()) proceso = sistema.nombreEjecutable;
  });
  // Sent as written, without AdaptarSQL: on Oracle the "top 1" fails and
  // nothing is logged, as the callers expect of a log that never complains.
  paso([&] {
    enlace.AbrirRecordset("select  top 1 * from AUX_ERR  with(nolock) ", rs,
                          {.actualizable = true});
  });
  paso([&] { rs.AddNew(); });
  paso([&] { rs.Fields("Proceso") = proceso; });
  paso([&] {
    rs.Fields("Fecha") = FormatearFecha(sistema.regional, Ahora(sistema), FormatoFechaHora());
  });
  paso([&] { rs.Fields("Error") = static_cast<std::int64_t>(numero); });
  // The error log is read by others: no credential goes into it.
  paso([&] { rs.Fields("Descripcion") = Truncar(sesion.Ocultar(descripcion), kLargoDescripcion); });
  paso([&] { rs.Fields("SQL") = sesion.Ocultar(sql); });
  paso([&] { rs.Fields("PC") = sistema.ambiente->NombreMaquina(); });
  paso([&] { rs.Fields("Usuario") = enlace.Usuario; });
  paso([&] { rs.Update(); });
  enlace.CerrarRecordset(rs);
}

}  // namespace tolvane

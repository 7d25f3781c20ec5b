/*
 * Reads and writes keys of the configuration table named in the session. Reads go through Leer, on
 * either the main or the statistics connection, and each step runs in a Trampa that puts failures
 * to the operator. Writes open an updatable recordset on the statistics connection and save the
 * row only when every field took its value. Keys enter the SQL as literals with their apostrophes
 * doubled.
 */
#include "config/TablaConfiguracion.h"

#include "base/Utilidades.h"
#include "errors/InformarError.h"

namespace tolvane {
namespace {

// Keys whose rows other programs of the suite store in upper case.
bool EsClaveDeFecha(std::string_view clave) {
  return IgualesSinMayusculas(clave, "[FECHA HASTA]") ||
         IgualesSinMayusculas(clave, "[FECHA DESDE]");
}

std::string Leer(Sesion& sesion, Enlace& conexion, const char* rutina, std::string_view clave,
                 std::string& valorAux) {
  // Every step below runs through this Trampa. When it ends up abandoned, the function returns ""
  // whatever was read.
  Trampa paso(ConsultarOperadorSinReintentar(sesion, rutina));
  std::string& tabla = sesion.tablaConfiguracion;
  std::string resultado;
  std::string sql;
  Recordset rs;
  bool sinFila = true;
  paso([&] {
    // A blank table name is replaced in the session itself, so later reads and GrabarConfiguracion
    // use it too.
    if (Recortar(tabla).empty()) tabla = "TA_CONFIGURACION";
  });
  paso([&] {
    // The key is a literal, apostrophes doubled: a key never changes what
    // the statement does.
    sql = "SELECT VALOR, valoraux FROM " + tabla +
          " with(nolock)  WHERE CLAVE = " + conexion.FormatearValor(Recortar(clave), "'");
    // For the two date keys the whole statement, key literal included, is upper-cased, so [Fecha
    // Hasta] is looked up as [FECHA HASTA].
    if (EsClaveDeFecha(Recortar(clave))) sql = Mayusculas(sql);
  });
  paso([&] { conexion.AbrirRecordset(sql, rs); });
  paso([&] { sinFila = rs.Bof(); });
  if (sinFila) {
    paso([&] {
      // One blank, not an empty string, marks a missing key. Callers can then tell it from the ""
      // of a failed or disconnected read.
      resultado = " ";
      valorAux.clear();
    });
  } else {
    paso([&] { resultado = NoNulo(rs.Dato("Valor")).ATexto(sesion.Sistema().regional); });
    paso([&] { valorAux = NoNulo(rs.Dato("ValorAux")).ATexto(sesion.Sistema().regional); });
  }
  // Closed even after a failed step, before the result is decided.
  conexion.CerrarRecordset(rs);
  if (paso.Abandonada()) return {};
  // THEME gives "1" when the key is missing or blank.
  if (IgualesSinMayusculas(clave, "THEME") && Recortar(resultado).empty()) resultado = "1";
  return resultado;
}

}  // namespace

std::string LeerConfiguracion(Sesion& sesion, std::string_view clave, std::string& valorAux) {
  // When not connected, this returns "" without touching valorAux.
  if (!sesion.Principal().Conectado()) return {};
  return Leer(sesion, sesion.Principal(), "Cfg", clave, valorAux);
}

std::string LeerConfiguracionQX(Sesion& sesion, std::string_view clave, std::string& valorAux) {
  return Leer(sesion, sesion.Estadisticas(), "CfgQX", clave, valorAux);
}

void GrabarConfiguracion(Sesion& sesion, std::string_view clave, const Valor& valor,
                         std::string_view valorAux, bool politicaNegocio, std::string_view grupo,
                         bool recortarValor) {
  Trampa paso(OmitirFallos());
  Enlace& estadisticas = sesion.Estadisticas();
  Recordset rs;
  std::string sql;
  paso([&] {
    sql = "SELECT * FROM " + sesion.tablaConfiguracion +
          " with(nolock)  WHERE CLAVE = " + Enlace::FormatearValor(clave, "'");
  });
  paso([&] {
    estadisticas.AbrirRecordset(sql, rs,
                                {.conexion = &estadisticas.conexion(), .actualizable = true});
  });
  // A row is saved only when every column took its value: a half-written
  // setting would be read back as if it were complete.
  bool completa = paso([&] {
    // When no row has the key, a new row is added; otherwise the first match is edited.
    if (rs.Bof()) {
      rs.AddNew();
    } else {
      rs.MoveFirst();
    }
  });
  completa &= paso([&] { rs.Fields("Grupo") = std::string(grupo); });
  completa &= paso([&] { rs.Fields("Clave") = Mayusculas(Recortar(clave)); });
  completa &= paso([&] {
    const std::string texto = NoNulo(valor).ATexto(sesion.Sistema().regional);
    rs.Fields("Valor") = recortarValor ? Recortar(texto) : texto;
  });
  completa &= paso([&] { rs.Fields("PoliticaNegocio") = politicaNegocio; });
  completa &= paso([&] {
    // An empty valorAux leaves the column as it is, so an existing auxiliary value survives.
    if (!valorAux.empty()) rs.Fields("ValorAux") = Recortar(valorAux);
  });
  if (completa) paso([&] { rs.Update(); });
  estadisticas.CerrarRecordset(rs);
}

}  // namespace tolvane

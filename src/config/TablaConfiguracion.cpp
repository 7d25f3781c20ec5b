#include "config/TablaConfiguracion.h"

#include "components/clsConexion.h"
#include "components/clsUtiles.h"
#include "errors/InformarError.h"

namespace tolvane {
namespace {

// Keys whose rows other programs of the suite store in upper case.
bool EsClaveDeFecha(std::string_view clave) {
  return IgualesSinMayusculas(clave, "[FECHA HASTA]") ||
         IgualesSinMayusculas(clave, "[FECHA DESDE]");
}

std::string Leer(clsConexion& conexion, const char* rutina, std::string_view clave,
                 std::string& valorAux) {
  Trampa paso(ConsultarOperadorSinReintentar(rutina));
  std::string resultado;
  std::string sql;
  Recordset rs;
  bool sinFila = true;
  paso([&] {
    if (Recortar(TablaConfiguracion()).empty()) TablaConfiguracion() = "TA_CONFIGURACION";
  });
  paso([&] {
    // The key is a literal, apostrophes doubled: a key never changes what
    // the statement does.
    sql = "SELECT VALOR, valoraux FROM " + TablaConfiguracion() +
          " with(nolock)  WHERE CLAVE = " + conexion.FormatearValor(Recortar(clave), "'");
    if (EsClaveDeFecha(Recortar(clave))) sql = Mayusculas(sql);
  });
  paso([&] {
    conexion.AbrirRecordset(sql, rs, nullptr, Recordset::kCursorSoloAvance,
                            Recordset::kBloqueoSoloLectura, -1, true);
  });
  paso([&] { sinFila = rs.Bof(); });
  if (sinFila) {
    paso([&] {
      resultado = " ";
      valorAux.clear();
    });
  } else {
    paso([&] { resultado = Utiles().NoNulo(rs.Dato("Valor")).ATexto(); });
    paso([&] { valorAux = Utiles().NoNulo(rs.Dato("ValorAux")).ATexto(); });
  }
  conexion.CerrarRecordset(rs);
  if (paso.Abandonada()) return {};
  if (IgualesSinMayusculas(clave, "THEME") && Recortar(resultado).empty()) resultado = "1";
  return resultado;
}

}  // namespace

std::string& TablaConfiguracion() {
  static std::string tabla;
  return tabla;
}

std::string LeerConfiguracion(std::string_view clave, std::string& valorAux) {
  if (!Cnn().Conectado()) return {};
  return Leer(Cnn(), "Cfg", clave, valorAux);
}

std::string LeerConfiguracionQX(std::string_view clave, std::string& valorAux) {
  return Leer(CnnAux(), "CfgQX", clave, valorAux);
}

void GrabarConfiguracion(std::string_view clave, const Valor& valor, std::string_view valorAux,
                         bool politicaNegocio, std::string_view grupo, bool recortarValor) {
  Trampa paso(OmitirFallos());
  Recordset rs;
  std::string sql;
  paso([&] {
    sql = "SELECT * FROM " + TablaConfiguracion() +
          " with(nolock)  WHERE CLAVE = " + CnnAux().FormatearValor(clave, "'");
  });
  paso([&] {
    CnnAux().AbrirRecordset(sql, rs, &CnnAux().conexion(), Recordset::kCursorDinamico,
                            Recordset::kBloqueoOptimista, -1, true);
  });
  // A row is saved only when every column took its value: a half-written
  // setting would be read back as if it were complete.
  bool completa = paso([&] {
    if (rs.Bof()) {
      rs.AddNew();
    } else {
      rs.MoveFirst();
    }
  });
  completa &= paso([&] { rs.Fields("Grupo") = std::string(grupo); });
  completa &= paso([&] { rs.Fields("Clave") = Mayusculas(Recortar(clave)); });
  completa &= paso([&] {
    const std::string texto = Utiles().NoNulo(valor).ATexto();
    rs.Fields("Valor") = recortarValor ? Recortar(texto) : texto;
  });
  completa &= paso([&] { rs.Fields("PoliticaNegocio") = politicaNegocio; });
  completa &= paso([&] {
    if (!valorAux.empty()) rs.Fields("ValorAux") = Recortar(valorAux);
  });
  if (completa) paso([&] { rs.Update(); });
  CnnAux().CerrarRecordset(rs);
}

}  // namespace tolvane

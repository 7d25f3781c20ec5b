// Hostile values end to end: customer names, addresses, account and order
// numbers, line descriptions, user names, report titles and filters, and
// configuration values that hold apostrophes, "--", ";", double quotes,
// line breaks, "<script>", characters of other scripts or thousands of
// characters. Each goes through the export, the transfer file, the import,
// a report page, the access log and the configuration table; the database
// ends with the value as given, or as the transfer file's format must
// change it, and the statements that ran are the ones that run for a
// harmless value.

#include <gtest/gtest.h>

#include <iostream>

#include "../EstacionDePrueba.h"
#include "../Guiones.h"
#include "components/conexion/Enlace.h"
#include "config/TablaConfiguracion.h"
#include "os/Codificacion.h"
#include "reports/Html.h"
#include "reports/InformeVentas.h"
#include "startup/RegistrarAcceso.h"
#include "support/FallosInyectados.h"
#include "support/SentenciasAnotadas.h"
#include "sync/Enviar.h"
#include "sync/Recibir.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

struct Hostil {
  const char* nombre;
  std::string valor;
  // What the receiving station holds: the transfer file leaves double
  // quotes out, writes a line break or another control character as a
  // blank and a character that Windows-1252 lacks as "?".
  std::string recibido;
};

// Six thousand characters, half of them apostrophes.
std::string Largo() {
  std::string largo;
  for (int i = 0; i < 3000; ++i) largo += "ñ'";
  return largo;
}

const std::vector<Hostil>& Hostiles() {
  static const std::vector<Hostil> hostiles = {
      {"apóstrofo", "O'Brien", "O'Brien"},
      {"apóstrofos al final", "D''Annunzio'", "D''Annunzio'"},
      {"comentario", "x' -- y", "x' -- y"},
      {"punto y coma", "a'; DELETE FROM MV_CPTE; --", "a'; DELETE FROM MV_CPTE; --"},
      {"comillas dobles", "Bar \"El Gato\"", "Bar El Gato"},
      {"saltos de línea", "línea 1\r\nlínea 2\nfin", "línea 1 línea 2 fin"},
      {"script", "<script>alert('x')</script>", "<script>alert('x')</script>"},
      {"griego", "Ωμέγα", "?????"},
      {"japonés", "日本語", "???"},
      {"emoji", "pizza 🍕", "pizza ?"},
      {"Windows-1252", "Peña & Cía. €", "Peña & Cía. €"},
      {"comodines", "100%_*[x]", "100%_*[x]"},
      {"comas y paréntesis", "a,,b),('c", "a,,b),('c"},
      {"literal N y barras", "N'x' \\'", "N'x' \\'"},
      {"tabulador", "a\tb", "a\tb"},
      {"muy largo", Largo(), Largo()},
  };
  return hostiles;
}

class ValoresHostiles : public prueba::PruebaDeEstacion {
 protected:
  void SetUp() override {
    plataforma.espera = std::make_shared<prueba::EsperaInstantanea>();
    PlataformaCambiada();
    prueba::EscribirGuion("C:\\PEDIDOS_AUTO\\Subir.cmd", prueba::kSubidaAlMismoEquipo);
    prueba::EscribirGuion("C:\\RECIBIR\\PEDIDOS\\Descargar.cmd", prueba::kSaleCon0);
    sesion.tablaConfiguracion = "ta_configuracion";
  }

  std::string Leer(const std::string& sql, const char* campo) {
    Recordset rs;
    sesion.Principal().AbrirRecordset(sql, rs);
    return rs.Eof() ? std::string("(ninguna fila)")
                    : rs.Dato(campo).ATexto(sesion.Sistema().regional);
  }
  static std::string Literal(const std::string& valor) {
    return Enlace::FormatearValor(valor, "'");
  }

  // The whole road for one value per order, on the stations `prefijo`_A
  // and `prefijo`_B, checking the values where they end; returns every SQL
  // text the stations were sent.
  std::vector<std::string> Recorrer(const std::string& prefijo,
                                    const std::vector<Hostil>& valores) {
    prueba::SentenciasAnotadas anotadas(sesion);
    Conectar(prefijo + "_A");
    for (std::size_t i = 0; i < valores.size(); ++i) {
      const Valor id("H" + std::to_string(i) + valores[i].valor);
      const Valor valor(valores[i].valor);
      const Valor cabecera[] = {id, valor, valor, valor};
      sesion.Principal().conexion().MotorAbierto().EjecutarSentencia(
          "INSERT INTO MV_CPTE (TC, IDCOMPROBANTE, FECHA, CUENTA, NOMBRE, DOMICILIO, IMPORTE) "
          "VALUES ('NP', ?, '2024-03-05 00:00:00', ?, ?, ?, 1)",
          cabecera);
      const Valor renglon[] = {id, valor};
      sesion.Principal().conexion().MotorAbierto().EjecutarSentencia(
          "INSERT INTO MV_CPTEINSUMOS (TC, IDCOMPROBANTE, DESCRIPCION, SECUENCIA, TOTAL) "
          "VALUES ('NP', ?, ?, 1, 1)",
          renglon);
    }
    ultimo = Enviar(sesion);
    EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada) << ultimo.detalle;
    EXPECT_EQ(Pendientes(), 0) << "each order was marked by its own number and account";

    Conectar(prefijo + "_B");
    ultimo = Recibir(sesion);
    EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada) << ultimo.detalle;
    sesion.Estadisticas().BaseDeDatos = prefijo + "_B";
    EXPECT_TRUE(sesion.Estadisticas().Conectar()) << sesion.Estadisticas().UltimoError();

    for (std::size_t i = 0; i < valores.size(); ++i) {
      const Hostil& v = valores[i];
      const std::string id = "H" + std::to_string(i) + v.recibido;
      const std::string donde = std::string(v.nombre) + " (" + prefijo + ")";
      const std::string fila = " FROM V_MV_CPTE WHERE IDCOMPROBANTE = " + Literal(id);
      EXPECT_EQ(Leer("SELECT CUENTA" + fila, "CUENTA"), v.recibido) << donde;
      EXPECT_EQ(Leer("SELECT NOMBRE" + fila, "NOMBRE"), v.recibido) << donde;
      EXPECT_EQ(Leer("SELECT DOMICILIO" + fila, "DOMICILIO"), v.recibido) << donde;
      EXPECT_EQ(
          Leer("SELECT DESCRIPCION FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = " + Literal(id),
               "DESCRIPCION"),
          v.recibido)
          << donde;

      // A report with the value as title and as both ends of the account
      // filter lists that order alone, the value as text.
      const auto pagina = carpeta.Ruta() / (prefijo + std::to_string(i) + ".htm");
      FiltrosComprobantes filtros;
      filtros.Cuenta_Desde = v.recibido;
      filtros.Cuenta_Hasta = v.recibido;
      EscribirInformeVentas(sesion, Valor(pagina.string()), Valor(v.valor), filtros, false);
      const std::string html = prueba::LeerBytes(pagina);
      EXPECT_NE(html.find(Utf8ACp1252(TextoHtml(id))), std::string::npos) << donde;
      EXPECT_NE(html.find(Utf8ACp1252(TextoHtml(v.valor))), std::string::npos) << donde;
      EXPECT_EQ(html.find("<script>"), std::string::npos) << donde;
      for (std::size_t otro = 0; otro < valores.size(); ++otro) {
        if (otro == i) continue;
        const std::string otroId = "H" + std::to_string(otro) + valores[otro].recibido;
        EXPECT_EQ(html.find(Utf8ACp1252(TextoHtml(otroId)) + " "), std::string::npos)
            << donde << " lists " << valores[otro].nombre;
      }

      // The user in the access log, without its apostrophes as the suite
      // writes it.
      sesion.Principal().Usuario = v.valor;
      RegistrarAcceso(sesion, "");
      std::string sinApostrofos = v.valor;
      std::erase(sinApostrofos, '\'');
      EXPECT_EQ(
          Leer("SELECT TOP 1 NombreUsuario FROM Control_Acceso ORDER BY Id DESC", "NombreUsuario"),
          sinApostrofos)
          << donde;

      // A configuration value, and a key nobody wrote.
      const std::string clave = "CLAVE_" + std::to_string(i);
      GrabarConfiguracion(sesion, clave, Valor(v.valor), "", false, "", false);
      std::string aux;
      EXPECT_EQ(LeerConfiguracionQX(sesion, clave, aux), v.valor) << donde;
      EXPECT_EQ(LeerConfiguracion(sesion, v.valor, aux), " ") << donde;
    }
    sesion.Estadisticas().conexion().Close();
    return anotadas.Textos();
  }
};

TEST_F(ValoresHostiles, LleganComoSeDieronYNoCambianNingunaSentencia) {
  std::vector<Hostil> inofensivos;
  for (std::size_t i = 0; i < Hostiles().size(); ++i) {
    const std::string valor = "valor" + std::to_string(i);
    inofensivos.push_back({Hostiles()[i].nombre, valor, valor});
  }
  const std::vector<std::string> esperadas =
      prueba::FormaDeLasSentencias(Recorrer("INOFENSIVO", inofensivos));
  const std::vector<std::string> hostiles =
      prueba::FormaDeLasSentencias(Recorrer("HOSTIL", Hostiles()));
  ASSERT_EQ(hostiles.size(), esperadas.size());
  for (std::size_t i = 0; i < esperadas.size(); ++i) {
    EXPECT_EQ(hostiles[i], esperadas[i]) << "statement " << i;
  }
  std::cout << "[ fiabilidad ] " << Hostiles().size() << " valores hostiles, " << esperadas.size()
            << " sentencias comparadas\n";
}

}  // namespace
}  // namespace tolvane

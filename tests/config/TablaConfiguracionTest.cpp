/*
 * Exercises reading and writing configuration rows through the session. LeerConfiguracion and
 * LeerConfiguracionQX return Valor for a key and fill ValorAux; GrabarConfiguracion inserts or
 * updates a row. SetUp prepares two databases with CrearEstacion, connects the session's main and
 * statistics links to them, and points TMPDIR at the test folder so error logs land there. Rows
 * are planted with Poner and counted with Contar, both of which work on the link directly, so the
 * checks do not pass through the code under test. Failures are driven by naming a table that does
 * not exist, and the platform's dialog list records what the operator was asked.
 */
#include <gtest/gtest.h>

#include "components/conexion/Enlace.h"
#include "components/sqlite/MotorSqlite.h"
#include "config/TablaConfiguracion.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

// Inserts a configuration row through `conexion`; nullptr stands for Null.
void Poner(Enlace& conexion, const char* clave, const char* valor, const char* valorAux) {
  // A null pointer becomes the bare word NULL; any other text goes through the link's
  // FormatearValor with a single quote as its delimiter.
  const auto literal = [&](const char* texto) {
    return texto == nullptr ? std::string("NULL") : conexion.FormatearValor(texto, "'");
  };
  conexion.Ejecutar("INSERT INTO ta_configuracion (Clave, Valor, ValorAux) VALUES (" +
                    literal(clave) + ", " + literal(valor) + ", " + literal(valorAux) + ")");
  // An ASSERT inside a helper only returns from Poner, not from the test; the key is streamed so a
  // failure names the row that did not go in.
  ASSERT_EQ(conexion.conexion().Errors().Count(), 0) << clave;
}

int Contar(Enlace& conexion, const std::string& condicion) {
  Recordset rs;
  conexion.AbrirRecordset("SELECT COUNT(*) AS n FROM ta_configuracion WHERE " + condicion, rs);
  // COUNT(*) is read back from the field aliased n and converted to an integer with the session's
  // regional settings.
  return static_cast<int>(rs.Dato("n").AEntero(conexion.Sistema().regional));
}

class TablaConfiguracionTest : public prueba::PruebaConPlataforma {
 protected:
  void SetUp() override {
    // The error log is written under TMPDIR, so a failed read leaves QXERR.LOG in this test's
    // folder, where UnFalloSePreguntaYSoloIgnorarSigue looks for it.
    std::filesystem::create_directories(carpeta.Ruta() / "tmp");
    ambiente->variables["TMPDIR"] = (carpeta.Ruta() / "tmp").string();
    sesion.tablaConfiguracion = "ta_configuracion";
    CrearEstacion(Os(), "estacion");
    sesion.Principal().BaseDeDatos = "estacion";
    // An ASSERT in SetUp stops the test before its body when the connection fails, and prints the
    // link's last error.
    ASSERT_TRUE(sesion.Principal().Conectar()) << sesion.Principal().UltimoError();
    // The statistics link gets a database of its own; GrabarConfiguracion and LeerConfiguracionQX
    // are checked against this one.
    CrearEstacion(Os(), "KT_JWHLTTUEHPMD");
    sesion.Estadisticas().BaseDeDatos = "KT_JWHLTTUEHPMD";
    ASSERT_TRUE(sesion.Estadisticas().Conectar()) << sesion.Estadisticas().UltimoError();
  }
  // Clears the table name, which several tests point at other tables.
  void TearDown() override { sesion.tablaConfiguracion.clear(); }
};

TEST_F(TablaConfiguracionTest, LeerConfiguracion) {
  Poner(sesion.Principal(), "TITULO", "Hola ", " aux ");
  Poner(sesion.Principal(), "NULOS", nullptr, nullptr);
  Poner(sesion.Principal(), "THEME", "  ", "x");
  Poner(sesion.Principal(), "[FECHA DESDE]", "01/01/2024", "");
  // The cases show that the key is trimmed and matched in any case, that a missing key reads as a
  // single space with an empty ValorAux, and that Null columns read as empty. THEME with a blank
  // value reads as "1", and keys that carry quotes find no row, so they read like a missing key.
  static const struct {
    const char* clave;
    const char* valor;
    const char* valorAux;
  } casos[] = {
      {"TITULO", "Hola ", " aux "},
      {"  TITULO ", "Hola ", " aux "},
      {"NOHAY", " ", ""},
      {"NULOS", "", ""},
      {"THEME", "1", "x"},
      {"theme", "1", "x"},
      {"[fecha desde]", "01/01/2024", ""},
      {"x' OR '1'='1", " ", ""},
      {"NOHAY' UNION SELECT 'a', 'b", " ", ""},
  };
  for (const auto& caso : casos) {
    // valorAux starts as "previo" in every case, so each case shows that the output is overwritten
    // even when no row exists.
    std::string valorAux = "previo";
    EXPECT_EQ(LeerConfiguracion(sesion, caso.clave, valorAux), caso.valor) << caso.clave;
    EXPECT_EQ(valorAux, caso.valorAux) << caso.clave;
  }
  EXPECT_TRUE(dialogos->mostrados.empty());
}

TEST_F(TablaConfiguracionTest, LasClavesDeFechaSeBuscanEnMayusculas) {
  // Keys compared with their case, as on a case-sensitive server.
  sesion.Principal().Ejecutar(
      "CREATE TABLE cfg_binaria (Clave VARCHAR(100) COLLATE BINARY, Valor VARCHAR(255), "
      "ValorAux VARCHAR(255))");
  sesion.Principal().Ejecutar(
      "INSERT INTO cfg_binaria (Clave, Valor, ValorAux) VALUES ('[FECHA DESDE]', '01/01/2024', "
      "''), ('[FECHA HASTA]', '31/01/2024', ''), ('ABC', 'x', '')");
  ASSERT_EQ(sesion.Principal().conexion().Errors().Count(), 0);
  sesion.tablaConfiguracion = "cfg_binaria";
  // The table compares keys with their case. A bracketed key still matches when it is given in
  // lower or mixed case with blanks around it, while ABC against abc shows that other keys must
  // match exactly.
  static const struct {
    const char* clave;
    const char* valor;
  } casos[] = {
      {"[fecha desde]", "01/01/2024"},
      {" [Fecha Hasta] ", "31/01/2024"},
      {"ABC", "x"},
      {"abc", " "},  // any other key keeps its case
  };
  for (const auto& caso : casos) {
    std::string valorAux;
    EXPECT_EQ(LeerConfiguracion(sesion, caso.clave, valorAux), caso.valor) << caso.clave;
  }
}

TEST_F(TablaConfiguracionTest, ThemeConValorYSinFila) {
  std::string valorAux;
  // Without any THEME row the reader answers "1"; once a row exists, its stored value wins
  // whatever the case of the key.
  EXPECT_EQ(LeerConfiguracion(sesion, "THEME", valorAux), "1") << "no row";
  Poner(sesion.Principal(), "THEME", "3", "");
  EXPECT_EQ(LeerConfiguracion(sesion, "Theme", valorAux), "3");
}

TEST_F(TablaConfiguracionTest, ConCnnCerradaDevuelveVacioSinTocarNada) {
  Poner(sesion.Principal(), "TITULO", "Hola", "aux");
  // Both the driver connection and the Conectado flag are cleared; the reader must then return
  // empty, leave valorAux alone and show no dialog.
  sesion.Principal().conexion().Close();
  sesion.Principal().Conectado(false);
  std::string valorAux = "previo";
  EXPECT_EQ(LeerConfiguracion(sesion, "TITULO", valorAux), "");
  EXPECT_EQ(valorAux, "previo");
  EXPECT_TRUE(dialogos->mostrados.empty());
}

TEST_F(TablaConfiguracionTest, UnaTablaEnBlancoSeRepara) {
  Poner(sesion.Principal(), "TITULO", "Hola", "");
  // A blank table name is replaced by TA_CONFIGURACION, which is written back into the session,
  // and the read goes ahead on that table.
  sesion.tablaConfiguracion = "   ";
  std::string valorAux;
  EXPECT_EQ(LeerConfiguracion(sesion, "TITULO", valorAux), "Hola");
  EXPECT_EQ(sesion.tablaConfiguracion, "TA_CONFIGURACION");
}

TEST_F(TablaConfiguracionTest, UnFalloSePreguntaYSoloIgnorarSigue) {
  static const struct {
    int respuesta;
    const char* resultado;
  } casos[] = {
      {msgbox::kAbortar, ""},
      {msgbox::kReintentar, ""},
  };
  // A missing table makes every read fail. Whether the operator answers Abort or Retry, the result
  // is empty and valorAux is untouched, and one dialog is titled with the Cfg routine.
  sesion.tablaConfiguracion = "NO_EXISTE";
  for (const auto& caso : casos) {
    dialogos->mostrados.clear();
    // One answer is queued per case, and the list of shown dialogs is cleared before each case.
    dialogos->respuestas = {caso.respuesta};
    std::string valorAux = "previo";
    EXPECT_EQ(LeerConfiguracion(sesion, "TITULO", valorAux), caso.resultado) << caso.respuesta;
    EXPECT_EQ(valorAux, "previo") << caso.respuesta;
    ASSERT_EQ(dialogos->mostrados.size(), 1u) << caso.respuesta;
    EXPECT_NE(dialogos->mostrados[0].titulo.find(" - Cfg Aviso al operador!!! "), std::string::npos)
        << dialogos->mostrados[0].titulo;
  }
  ASSERT_TRUE(std::filesystem::exists(carpeta.Ruta() / "tmp" / "QXERR.LOG"));
}

TEST_F(TablaConfiguracionTest, LeerConfiguracionQXVaPorCnnAux) {
  // The row exists only in the statistics database and the main link is closed, so the 90 can only
  // come through the statistics link.
  Poner(sesion.Estadisticas(), "TIMEOUT", "90", "");
  sesion.Principal().conexion().Close();
  sesion.Principal().Conectado(false);
  std::string valorAux = "previo";
  EXPECT_EQ(LeerConfiguracionQX(sesion, "TIMEOUT", valorAux), "90") << "no Conectado test";
  // The row's empty ValorAux overwrites "previo".
  EXPECT_EQ(valorAux, "");

  sesion.tablaConfiguracion = "NO_EXISTE";
  // With the table missing, the QX reader also asks the operator; its title carries the CfgQX
  // routine name instead of Cfg.
  dialogos->respuestas = {msgbox::kAbortar};
  EXPECT_EQ(LeerConfiguracionQX(sesion, "TIMEOUT", valorAux), "");
  ASSERT_EQ(dialogos->mostrados.size(), 1u);
  EXPECT_NE(dialogos->mostrados[0].titulo.find(" - CfgQX Aviso al operador!!! "), std::string::npos)
      << dialogos->mostrados[0].titulo;
}

TEST_F(TablaConfiguracionTest, GrabarConfiguracionAgregaYActualiza) {
  // The checks below show that the key is stored trimmed and upper-cased, the fifth argument sets
  // PoliticaNegocio and the group goes to Grupo. A last argument of true trims both Valor and
  // ValorAux.
  GrabarConfiguracion(sesion, " timeout ", Valor(360), " aux ", true, "BaseDeDatos", true);
  EXPECT_EQ(Contar(sesion.Estadisticas(),
                   "Clave = 'TIMEOUT' AND Valor = '360' AND ValorAux = 'aux' AND "
                   "Grupo = 'BaseDeDatos' AND PoliticaNegocio <> 0"),
            1);

  GrabarConfiguracion(sesion, "TIMEOUT", Valor(" 120 "), "", false, "Otro", true);
  EXPECT_EQ(Contar(sesion.Estadisticas(), "1 = 1"), 1) << "updated in place";
  EXPECT_EQ(Contar(sesion.Estadisticas(),
                   "Clave = 'TIMEOUT' AND Valor = '120' AND ValorAux = 'aux' AND "
                   "Grupo = 'Otro' AND PoliticaNegocio = 0"),
            1)
      << "trimmed value; an empty valorAux keeps the stored one";

  // With the last argument false, the value is stored exactly as given, blanks included, and a
  // non-empty valorAux replaces the stored one.
  GrabarConfiguracion(sesion, "TIMEOUT", Valor(" 60 "), "nuevo", false, "Otro", false);
  Recordset rs;
  sesion.Estadisticas().AbrirRecordset("SELECT Valor, ValorAux FROM ta_configuracion", rs);
  EXPECT_EQ(rs.Dato("Valor").ATexto(sesion.Sistema().regional), " 60 ") << "not trimmed";
  EXPECT_EQ(rs.Dato("ValorAux").ATexto(sesion.Sistema().regional), "nuevo");

  // O'Brien is stored as O'BRIEN with its apostrophe kept; the condition doubles the apostrophe to
  // match that text in SQL.
  GrabarConfiguracion(sesion, "O'Brien", Valor("x"), "", false, "", true);
  EXPECT_EQ(Contar(sesion.Estadisticas(), "Clave = 'O''BRIEN'"), 1);
  EXPECT_TRUE(dialogos->mostrados.empty());
}

TEST_F(TablaConfiguracionTest, GrabarConfiguracionFallaEnSilencioYSinFilasAMedias) {
  // A blank table name makes the write fail without throwing and without a dialog; here, unlike a
  // read, the name is not repaired and no row reaches ta_configuracion.
  sesion.tablaConfiguracion = "  ";
  EXPECT_NO_THROW(GrabarConfiguracion(sesion, "TIMEOUT", Valor(1), "", false, "", true));
  sesion.tablaConfiguracion = "ta_configuracion";
  EXPECT_EQ(Contar(sesion.Estadisticas(), "1 = 1"), 0);

  // A table without one of the columns: the row would lack its group.
  sesion.Estadisticas().Ejecutar(
      "CREATE TABLE cfg_incompleta (Clave VARCHAR(50), Valor VARCHAR(255), "
      "ValorAux VARCHAR(255), PoliticaNegocio BIT)");
  ASSERT_EQ(sesion.Estadisticas().conexion().Errors().Count(), 0);
  sesion.tablaConfiguracion = "cfg_incompleta";
  EXPECT_NO_THROW(GrabarConfiguracion(sesion, "TIMEOUT", Valor(1), "", false, "BaseDeDatos", true));
  Recordset rs;
  sesion.Estadisticas().AbrirRecordset("SELECT COUNT(*) AS n FROM cfg_incompleta", rs);
  // Zero rows: when Grupo cannot be written, the write leaves no partial row with only the columns
  // that do exist.
  EXPECT_EQ(rs.Dato("n").AEntero(sesion.Sistema().regional), 0);
  EXPECT_TRUE(dialogos->mostrados.empty());
}

}  // namespace
}  // namespace tolvane

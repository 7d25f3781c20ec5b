/*
 * Checks how DatosConexion becomes an ODBC connection string and when ODBC is used at all. A
 * string that is already DRIVER=, DSN= or FILEDSN= passes through, a provider string is translated
 * key by key, and otherwise the string is built from the separate properties. Environment
 * variables in the fixture's `ambiente` choose the driver, extra options, a DSN or the Oracle
 * driver. It also covers parsing and writing attributes with braces and quotes, and masking every
 * password in error text.
 */
#include <gtest/gtest.h>

#include "base/ErrorEjecucion.h"
#include "components/odbc/CadenaConexion.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

// The fixture supplies `ambiente`, whose variables ComponerCadenaOdbc reads.
class CadenaConexionTest : public prueba::PruebaConPlataforma {};

TEST_F(CadenaConexionTest, LaCadenaOdbcSaleDeLaDadaODeLasPropiedades) {
  // Data Source becomes DBQ for an Oracle provider and SERVER otherwise, Initial Catalog becomes
  // DATABASE, and Integrated Security becomes Trusted_Connection=yes. A value holding ';' or '}'
  // is braced with '}' doubled, as in {a;b}}c}. A DSN variable replaces both DRIVER and SERVER.
  // Blanks around the server are trimmed, and with an Oracle provider and no string the database
  // is the data source.
  static const struct {
    const char* caso;
    DatosConexion datos;
    // Environment variables set for that case alone.
    std::vector<std::pair<const char*, const char*>> ajustes;
    const char* esperada;
  } casos[] = {
      {"cadena ODBC, tal cual",
       {"", "", "", "", "", "DRIVER={FreeTDS};SERVER=srv;UID=u;PWD=p", 30},
       {},
       "DRIVER={FreeTDS};SERVER=srv;UID=u;PWD=p"},
      {"DSN, tal cual", {"", "", "", "", "", "DSN=ventas;UID=u", 30}, {}, "DSN=ventas;UID=u"},
      {"FILEDSN, tal cual",
       {"", "", "", "", "", "filedsn=/etc/v.dsn", 30},
       {},
       "filedsn=/etc/v.dsn"},
      {"la cadena de Oracle del arranque",
       {"SRV01", "VENTAS", "vendedor1", "clave", "",
        "Provider=OraOLEDB.Oracle.1;Data Source=VENTAS;User Id=vendedor1;Password=clave;", 30},
       {},
       "DRIVER={Oracle};DBQ=VENTAS;UID=vendedor1;PWD=clave"},
      {"Oracle con su controlador y una clave con ; y }",
       {"", "", "", "", "",
        "Provider=OraOLEDB.Oracle.1;Data Source=VENTAS;User Id=u;Password=\"a;b}c\";", 30},
       {{"TOLVANE_ODBC_ORACLE", "Oracle 21 ODBC driver"}},
       "DRIVER={Oracle 21 ODBC driver};DBQ=VENTAS;UID=u;PWD={a;b}}c}"},
      {"proveedor de SQL Server",
       {"", "", "", "", "",
        "Provider=SQLOLEDB.1;Data Source=SRV01;Initial Catalog=VENTAS;User ID=sa;Password=x", 30},
       {},
       "DRIVER={FreeTDS};SERVER=SRV01;DATABASE=VENTAS;UID=sa;PWD=x"},
      {"seguridad integrada",
       {"", "", "", "", "",
        "Provider=MSOLEDBSQL;Data Source=SRV01;Initial Catalog=VENTAS;Integrated Security=SSPI",
        30},
       {},
       "DRIVER={FreeTDS};SERVER=SRV01;DATABASE=VENTAS;Trusted_Connection=yes"},
      {"servidor de las propiedades",
       {" SRV01 ", "VENTAS", "vendedor1", "secreta", "", "", 30},
       {},
       "DRIVER={FreeTDS};SERVER=SRV01;DATABASE=VENTAS;UID=vendedor1;PWD=secreta"},
      {"controlador de Microsoft y sus opciones",
       {"SRV01", "VENTAS", "vendedor1", "secreta", "", "", 30},
       {{"TOLVANE_ODBC_DRIVER", "ODBC Driver 18 for SQL Server"},
        {"TOLVANE_ODBC_OPCIONES", "Encrypt=yes;TrustServerCertificate=yes"}},
       "DRIVER={ODBC Driver 18 for SQL Server};SERVER=SRV01;DATABASE=VENTAS;UID=vendedor1;"
       "PWD=secreta;Encrypt=yes;TrustServerCertificate=yes"},
      {"un DSN de odbc.ini pone el servidor y sus opciones",
       {"SRV01", "KT_JWHLTTUEHPMD", "KT_JWHLTTUEHPMD", "clave", "", "", 30},
       {{"TOLVANE_ODBC_DSN", "ventas"}, {"TOLVANE_ODBC_DRIVER", "FreeTDS"}},
       "DSN=ventas;DATABASE=KT_JWHLTTUEHPMD;UID=KT_JWHLTTUEHPMD;PWD=clave"},
      {"proveedor Oracle sin cadena: la base es el origen de datos",
       {"SRV01", "KT_JWHLTTUEHPMD", "KT_JWHLTTUEHPMD", "KT_JWHLTTUEHPMD", "OraOLEDB.Oracle.1", "",
        30},
       {},
       "DRIVER={Oracle};DBQ=KT_JWHLTTUEHPMD;UID=KT_JWHLTTUEHPMD;PWD=KT_JWHLTTUEHPMD"},
  };
  for (const auto& caso : casos) {
    // Cleared first so one case's driver or DSN choice never carries into the next.
    ambiente->variables.clear();
    for (const auto& [nombre, valor] : caso.ajustes) ambiente->variables[nombre] = valor;
    EXPECT_TRUE(UsaOdbc(caso.datos)) << caso.caso;
    EXPECT_EQ(ComponerCadenaOdbc(caso.datos, *ambiente), caso.esperada) << caso.caso;
  }
}

TEST_F(CadenaConexionTest, SinServidorNiCadenaNiOracleEsLaBaseEmbebida) {
  // A blank server, even one of spaces, with a blank string and a non-Oracle provider means the
  // embedded base. An Oracle provider, in any letter case, goes to ODBC without a server.
  EXPECT_FALSE(UsaOdbc({"", "estacion", "u", "p", "", "", 30}));
  EXPECT_FALSE(UsaOdbc({"   ", "estacion", "u", "p", "SQLOLEDB", "  ", 30}));
  EXPECT_TRUE(UsaOdbc({"", "VENTAS", "u", "p", "oraoledb.oracle", "", 30}));
}

// The first string names an unknown provider and the second has neither provider nor DRIVER/DSN.
// Both must throw, with a message free of the password.
TEST_F(CadenaConexionTest, UnaCadenaQueNoSeEntiendeFallaSinMostrarLaClave) {
  static const char* const cadenas[] = {
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=c:\\v.mdb;Password=secreta",
      "Server=SRV01;Password=secreta",
  };
  for (const char* cadena : cadenas) {
    try {
      ComponerCadenaOdbc({"", "", "", "secreta", "", cadena, 30}, *ambiente);
      ADD_FAILURE() << cadena;
    } catch (const ErrorEjecucion& error) {
      EXPECT_EQ(error.Descripcion().find("secreta"), std::string::npos) << error.Descripcion();
    }
  }
}

TEST_F(CadenaConexionTest, LosAtributosAdmitenLlavesComillasYBlancos) {
  // Blanks around names and values are trimmed, '}}' inside braces reads as '}', '""' inside
  // quotes reads as '"', and a name with no '=' gets an empty value, giving five attributes.
  const auto atributos =
      LeerAtributos(" DRIVER = {Mi driver};PWD={a;b}}c} ; Password=\"x\"\"y\";Suelto;UID=u");
  ASSERT_EQ(atributos.size(), 5u);
  // Names match regardless of letter case, and a missing name gives nullptr.
  EXPECT_EQ(*BuscarAtributo(atributos, "driver"), "Mi driver");
  EXPECT_EQ(*BuscarAtributo(atributos, "PWD"), "a;b}c");
  EXPECT_EQ(*BuscarAtributo(atributos, "password"), "x\"y");
  EXPECT_EQ(*BuscarAtributo(atributos, "Suelto"), "");
  EXPECT_EQ(*BuscarAtributo(atributos, "UID"), "u");
  EXPECT_EQ(BuscarAtributo(atributos, "SERVER"), nullptr);
  // Names keep their original case. Only the value holding ';' and '}' is braced again; the others
  // are written bare, and Suelto gains '='.
  EXPECT_EQ(EscribirAtributos(atributos),
            "DRIVER={Mi driver};PWD={a;b}}c};Password=x\"y;Suelto=;UID=u");
}

TEST_F(CadenaConexionTest, NingunMensajeRepiteUnaClave) {
  // Three sources are masked as ****: the password argument, the PWD value of the connection
  // string, and any PWD= or Password= value in the text itself. When the secrets "secreto2" and
  // "secreto" overlap, the longer one is replaced whole instead of leaving "****2".
  static const struct {
    const char* caso;
    const char* texto;
    const char* cadena;
    const char* password;
    const char* esperado;
  } casos[] = {
      {"la clave de la propiedad", "Login failed: secreta", "", "secreta", "Login failed: ****"},
      {"PWD= de la cadena", "No se pudo conectar con 'SERVER=s;PWD=otra'", "SERVER=s;PWD=otra", "",
       "No se pudo conectar con 'SERVER=s;PWD=****'"},
      {"Password= en el mensaje", "cadena (Password=x1;User=u)", "", "",
       "cadena (Password=****;User=u)"},
      {"entre llaves", "DRIVER={D};PWD={a;b}}c};UID=u", "PWD={a;b}}c}", "",
       "DRIVER={D};PWD=****;UID=u"},
      {"dos veces, y la más larga entera", "secreto2 y secreto", "PWD=secreto2", "secreto",
       "**** y ****"},
      {"sin clave", "Timeout expired", "SERVER=s", "", "Timeout expired"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(OcultarContrasenas(caso.texto, caso.cadena, caso.password), caso.esperado)
        << caso.caso;
  }
}

}  // namespace
}  // namespace tolvane

/*
 * Checks how CargarConfiguracion fills the session's ConfiguracionSistema and ValoresDeInicio from
 * ta_configuracion and ta_usuarios in an embedded station. SetUp makes and connects the station.
 * Cargar empties the table, inserts the given rows, resets the session values and loads with the
 * fixed folder kCarpeta; each test then reads fields. The case tables cover defaults, how yes/no,
 * number and text settings are parsed, the CONDIVAEMPRESA to CONDIVA fallback, each user's unit
 * and proforma permission, the program-name rule for sales decimals, and loading without a
 * connection. TearDown clears what was loaded.
 */
#include <gtest/gtest.h>

#include "components/conexion/Enlace.h"
#include "components/sqlite/MotorSqlite.h"
#include "config/CargarConfiguracion.h"
#include "config/TablaConfiguracion.h"
#include "os/Plataforma.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

// Prefix of file settings: ArchivoTareas becomes "C:\QX\QXDOCTareas.qxt".
constexpr const char* kCarpeta = "C:\\QX\\";

class CargarConfiguracionTest : public prueba::PruebaConPlataforma {
 protected:
  void SetUp() override {
    sesion.configuracion = ConfiguracionSistema{};
    sesion.inicio = ValoresDeInicio{};
    // Matches the first ta_usuarios row inserted in UnidadDeNegocioYProformaDelUsuario.
    sesion.inicio.UsuarioLogeado = "vendedor1";
    CrearEstacion(Os(), "estacion");
    sesion.Principal().BaseDeDatos = "estacion";
    ASSERT_TRUE(sesion.Principal().Conectar()) << sesion.Principal().UltimoError();
  }
  void TearDown() override {
    sesion.configuracion = ConfiguracionSistema{};
    sesion.inicio = ValoresDeInicio{};
    sesion.tablaConfiguracion.clear();
  }

  void Ejecutar(const std::string& sql) {
    sesion.Principal().Ejecutar(sql);
    // Every helper insert must leave no error record; the failing SQL is printed.
    ASSERT_EQ(sesion.Principal().conexion().Errors().Count(), 0) << sql;
  }
  void Poner(const char* clave, const char* valor) {
    Ejecutar("INSERT INTO ta_configuracion (Clave, Valor) VALUES (" +
             Enlace::FormatearValor(clave, "'") + ", " + Enlace::FormatearValor(valor, "'") + ")");
  }
  // verProforma goes into the SQL unquoted, so passing "NULL" stores a Null.
  void PonerUsuario(const char* nombre, const char* unegocio, const char* verProforma) {
    Ejecutar("INSERT INTO ta_usuarios (Nombre, UNegocio, VerProforma) VALUES (" +
             Enlace::FormatearValor(nombre, "'") + ", " + Enlace::FormatearValor(unegocio, "'") +
             ", " + verProforma + ")");
  }
  // A fresh load over exactly the given rows.
  void Cargar(std::initializer_list<std::pair<const char*, const char*>> filas) {
    // Emptying the table and resetting both session structures makes each load start from
    // defaults, not from the previous case.
    Ejecutar("DELETE FROM ta_configuracion");
    for (const auto& [clave, valor] : filas) Poner(clave, valor);
    sesion.configuracion = ConfiguracionSistema{};
    sesion.inicio = ValoresDeInicio{};
    sesion.inicio.UsuarioLogeado = "vendedor1";
    CargarConfiguracion(sesion, kCarpeta);
  }
};

// Turns a bool into text, so boolean and text fields share the string column of the case table.
std::string Si(bool valor) {
  return valor ? "SI" : "NO";
}

TEST_F(CargarConfiguracionTest, UnaTablaVaciaDaLosValoresPorDefecto) {
  Cargar({});
  const ConfiguracionSistema& c = sesion.configuracion;
  EXPECT_EQ(sesion.tablaConfiguracion, "ta_configuracion");
  EXPECT_EQ(c.ArchivoTareas, "C:\\QX\\QXDOCTareas.qxt");
  // The default unit is three spaces then "1".
  EXPECT_EQ(c.UnidadNegocio, "   1");
  for (const auto& [nombre, valor] : std::initializer_list<std::pair<const char*, bool>>{
           {"MostrarStockenConsultas", c.MostrarStockenConsultas},
           {"EXIGECLAVECONSULTALIKEARTICULOS", c.ExigeClaveConsultaLikeArticulos},
           {"UsaConsultaLike", c.UsaConsultaLike},
           {"SS_CONFIDENCIALIDAD", c.SS_Confidencialidad},
           {"UsaMultilesMonedas", c.UsaMultilesMonedas},
           {"UsaFacturaProforma", c.UsaFacturaProforma},
           {"USACCOSTO", c.UsaCCosto},
           {"USA_STK_STOCK_UDKG", c.Usa_Stk_Stock_UdKg},
           {"RazonSocialPorUneg", c.RazonSocialPorUneg},
           {"VALIDACODIGOBARRA", c.ValidaCodigoBarra},
           {"V_ModificaCPrecio", c.V_ModificaCPrecio},
           {"C_ModificaCPrecio", c.C_ModificaCPrecio},
           {"MADERERA", c.Maderera},
           {"PideClave_StockNeg", c.PideClave_StockNeg},
           {"PideClave_MarkUpBase", c.PideClave_MarkUpBase},
           {"PideClave_LimiteCredito", c.PideClave_LimiteCredito},
           {"SS_BloqueoActivo", c.SS_BloqueoActivo},
           {"UTILIZARFECHADIA", c.UtilizarFechaDia},
           {"AsignacionAutomaticaDeLoteING", c.AsignacionAutomaticaDeLoteING},
       }) {
    EXPECT_FALSE(valor) << nombre;
  }
  // The only flag here whose default is true.
  EXPECT_TRUE(c.ModuloOrdenDeTrabajo);
  for (const auto& [nombre, valor] : std::initializer_list<std::pair<const char*, std::string>>{
           {"TituloClientes", c.TituloClientes},
           {"TituloProveedores", c.TituloProveedores},
           {"UNIDADDEMEDIDA_M3", c.UnidadDeMedida_M3},
           {"UNIDADDEMEDIDA_BL", c.UnidadDeMedida_BL},
           {"UNIDADDEMEDIDA_KG", c.UnidadDeMedida_KG},
           {"MAD_TIRAS", c.Mad_Tiras},
           {"MAD_P2", c.Mad_P2},
           {"MAD_ML", c.Mad_ML},
           {"MAD_M2", c.Mad_M2},
           {"MAD_HOJAS", c.Mad_Hojas},
           {"MAD_ML_P2", c.Mad_ML_P2},
           {"MAD_M2_P2", c.Mad_M2_P2},
           {"MAD_ML_M2", c.Mad_ML_M2},
           {"CuentaCtroDist", c.CuentaCtroDist},
       }) {
    EXPECT_EQ(valor, "") << nombre;
  }
  // With an empty table the default is a single space; without a connection it is empty (see the
  // last test).
  EXPECT_EQ(c.CantidadDecimales, " ");
  EXPECT_EQ(c.Top_Default, "1000");
  EXPECT_EQ(c.Periodo, 0);
  EXPECT_EQ(c.CondIvaEmpresa, 1);
  EXPECT_EQ(c.MaxDto, Moneda{});
  EXPECT_EQ(c.MaxDtoProforma, Moneda{});
  EXPECT_EQ(sesion.inicio.ColorFondo, 16776960);
  EXPECT_EQ(sesion.inicio.ColorLetra, 0);
  EXPECT_TRUE(dialogos->mostrados.empty());
}

TEST_F(CargarConfiguracionTest, CadaReglaSobreLosValoresLeidos) {
  using Lectura = std::string (*)(const Sesion&);
  // Each Lectura turns one field into text, so settings of different types fit one table of cases.
  const Lectura stock = [](const Sesion& leida) {
    return Si(leida.configuracion.MostrarStockenConsultas);
  };
  const Lectura razon = [](const Sesion& leida) {
    return Si(leida.configuracion.RazonSocialPorUneg);
  };
  const Lectura barra = [](const Sesion& leida) {
    return Si(leida.configuracion.ValidaCodigoBarra);
  };
  const Lectura orden = [](const Sesion& leida) {
    return Si(leida.configuracion.ModuloOrdenDeTrabajo);
  };
  const Lectura precio = [](const Sesion& leida) {
    return Si(leida.configuracion.V_ModificaCPrecio);
  };
  // From the cases: leading digits are read ("2024abc" gives 2024), halves round to even (12.5
  // gives 12, 13.5 gives 14), and an overflowing 99999 leaves the previous value 0.
  const Lectura periodo = [](const Sesion& leida) {
    return std::to_string(leida.configuracion.Periodo);
  };
  // 0 and non-numbers keep the default 16776960; "12,6" is read with a decimal comma and rounds to
  // 13.
  const Lectura fondo = [](const Sesion& leida) { return std::to_string(leida.inicio.ColorFondo); };
  const Lectura letra = [](const Sesion& leida) { return std::to_string(leida.inicio.ColorLetra); };
  // Prints with a point, so " 12,5 " shows as "12.5".
  const Lectura dto = [](const Sesion& leida) { return leida.configuracion.MaxDto.ATexto('.'); };
  const Lectura titulo = [](const Sesion& leida) { return leida.configuracion.TituloClientes; };
  // Kept as written, spaces included; Top_Default likewise keeps " 50 ", but a blank value falls
  // back to "1000".
  const Lectura decimales = [](const Sesion& leida) {
    return leida.configuracion.CantidadDecimales;
  };
  const Lectura top = [](const Sesion& leida) { return leida.configuracion.Top_Default; };
  const Lectura iva = [](const Sesion& leida) {
    return std::to_string(leida.configuracion.CondIvaEmpresa);
  };
  // Yes/no rules from the cases: the key decides whether spaces are trimmed. " SI" is no for
  // MostrarStockenConsultas but yes for VALIDACODIGOBARRA. ModuloOrdenDeTrabajo is yes unless it
  // reads "no", even when empty. V_ModificaCPrecio is yes for any non-blank text except "no".
  const struct {
    const char* clave;
    const char* valor;
    Lectura leer;
    const char* esperado;
  } casos[] = {
      {"MostrarStockenConsultas", "SI", stock, "SI"},
      {"MostrarStockenConsultas", "si", stock, "SI"},
      {"MostrarStockenConsultas", "Si", stock, "SI"},
      {"MostrarStockenConsultas", " SI", stock, "NO"},
      {"MostrarStockenConsultas", "NO", stock, "NO"},
      {"RazonSocialPorUneg", " SI ", razon, "SI"},
      {"RazonSocialPorUneg", "sí", razon, "NO"},
      {"VALIDACODIGOBARRA", " si", barra, "SI"},
      {"VALIDACODIGOBARRA", "   ", barra, "NO"},
      {"VALIDACODIGOBARRA", "x", barra, "NO"},
      {"ModuloOrdenDeTrabajo", "no", orden, "NO"},
      {"ModuloOrdenDeTrabajo", " NO ", orden, "NO"},
      {"ModuloOrdenDeTrabajo", "x", orden, "SI"},
      {"ModuloOrdenDeTrabajo", "", orden, "SI"},
      {"V_ModificaCPrecio", "no", precio, "NO"},
      {"V_ModificaCPrecio", "No", precio, "NO"},
      {"V_ModificaCPrecio", "x", precio, "SI"},
      {"V_ModificaCPrecio", "SI", precio, "SI"},
      {"V_ModificaCPrecio", "  ", precio, "NO"},
      {"PERIODO", "2024abc", periodo, "2024"},
      {"PERIODO", " 7 ", periodo, "7"},
      {"PERIODO", "12.5", periodo, "12"},
      {"PERIODO", "13.5", periodo, "14"},
      {"PERIODO", "abc", periodo, "0"},
      {"PERIODO", "99999", periodo, "0"},  // overflow: the setting keeps its value
      {"CFondo", "255", fondo, "255"},
      {"CFondo", "0", fondo, "16776960"},
      {"CFondo", "x", fondo, "16776960"},
      {"CFondo", "12,6", fondo, "13"},
      {"CLetra", "65280", letra, "65280"},
      {"MaxDto", " 12,5 ", dto, "12.5"},
      {"TituloClientes", "  Clientes  ", titulo, "Clientes"},
      {"CantidadDecimales", " 2 ", decimales, " 2 "},
      {"Top_Default", "  ", top, "1000"},
      {"Top_Default", " 50 ", top, " 50 "},
      {"CONDIVAEMPRESA", "4", iva, "4"},
      {"CONDIVAEMPRESA", "0", iva, "1"},
  };
  for (const auto& caso : casos) {
    // Each load sees only this case's single row.
    Cargar({{caso.clave, caso.valor}});
    EXPECT_EQ(caso.leer(sesion), caso.esperado) << caso.clave << " = \"" << caso.valor << "\"";
  }
}

// CONDIVAEMPRESA wins unless it is missing or 0; then CONDIVA applies, and 1 when both are missing
// or 0.
TEST_F(CargarConfiguracionTest, CondicionDeIvaDeLaEmpresaOLaGeneral) {
  static const struct {
    const char* empresa;
    const char* general;
    int esperado;
  } casos[] = {
      {"0", "3", 3}, {nullptr, "3", 3}, {"2", "3", 2}, {nullptr, nullptr, 1}, {"0", "0", 1},
  };
  for (const auto& caso : casos) {
    Ejecutar("DELETE FROM ta_configuracion");
    // A null pointer means that row is not inserted at all.
    if (caso.empresa) Poner("CONDIVAEMPRESA", caso.empresa);
    if (caso.general) Poner("CONDIVA", caso.general);
    sesion.configuracion = ConfiguracionSistema{};
    CargarConfiguracion(sesion, kCarpeta);
    EXPECT_EQ(sesion.configuracion.CondIvaEmpresa, caso.esperado)
        << (caso.empresa ? caso.empresa : "-") << "/" << (caso.general ? caso.general : "-");
  }
}

TEST_F(CargarConfiguracionTest, UnidadDeNegocioYProformaDelUsuario) {
  PonerUsuario("vendedor1", "  2", "0");
  // A name with an apostrophe must round-trip through the quoted insert and the loader's lookup.
  PonerUsuario("O'Brien", "  7", "1");
  PonerUsuario("sinproforma", "  3", "NULL");
  // VerProforma 0 turns the proforma off even when the setting reads SI. An unknown user,
  // including a name built from quotes and OR, keeps the default unit "   1" and the setting as
  // read.
  static const struct {
    const char* usuario;
    const char* proformaLeida;
    const char* unidad;
    bool proforma;
  } casos[] = {
      {"vendedor1", "SI", "  2", false},
      {"vendedor1", "NO", "  2", false},
      {"O'Brien", "SI", "  7", true},
      {"sinproforma", "SI", "  3", true},  // a Null permission cannot be read: kept
      {"nadie", "SI", "   1", true},
      {"x' OR '1'='1", "SI", "   1", true},
  };
  for (const auto& caso : casos) {
    Ejecutar("DELETE FROM ta_configuracion");
    Poner("UsaFacturaProforma", caso.proformaLeida);
    sesion.configuracion = ConfiguracionSistema{};
    sesion.inicio.UsuarioLogeado = caso.usuario;
    CargarConfiguracion(sesion, kCarpeta);
    EXPECT_EQ(sesion.configuracion.UnidadNegocio, caso.unidad) << caso.usuario;
    EXPECT_EQ(sesion.configuracion.UsaFacturaProforma, caso.proforma)
        << caso.usuario << " " << caso.proformaLeida;
  }
}

TEST_F(CargarConfiguracionTest, DecimalesDeVentasSoloEnLosProgramasDeVentas) {
  // The table below uses only the first of the nine names.
  ASSERT_EQ(ProgramasConDecimalesDeVentas().size(), 9u);
  static const struct {
    bool programaDeVentas;
    const char* decimalesVentas;
    const char* esperado;
  } casos[] = {
      {true, "3", "3"},   {true, " 4x", " 4x"}, {true, "0", "2"},
      {true, "abc", "2"}, {false, "3", "2"},
  };
  for (const auto& caso : casos) {
    plataforma.nombreEjecutable = caso.programaDeVentas
                                      ? std::string(ProgramasConDecimalesDeVentas().front())
                                      : std::string("tolvane");
    PlataformaCambiada();
    Cargar({{"CantidadDecimales", "2"}, {"CantidadDecimalesVentas", caso.decimalesVentas}});
    EXPECT_EQ(sesion.configuracion.CantidadDecimales, caso.esperado)
        << plataforma.nombreEjecutable << " " << caso.decimalesVentas;
  }
  plataforma.nombreEjecutable = "vt000fac";
  PlataformaCambiada();
  Cargar({{"CantidadDecimales", "2"}, {"CantidadDecimalesVentas", "5"}});
  EXPECT_EQ(sesion.configuracion.CantidadDecimales, "5") << "the name is compared without case";
}

TEST_F(CargarConfiguracionTest, SinConexionNoFallaYQuedanLasReglasSobreTextoVacio) {
  // Both the link and the session flag are cleared, so the loader sees no connection at all.
  sesion.Principal().conexion().Close();
  sesion.Principal().Conectado(false);
  EXPECT_NO_THROW(CargarConfiguracion(sesion, kCarpeta));
  EXPECT_EQ(sesion.configuracion.UnidadNegocio, "   1");
  EXPECT_EQ(sesion.configuracion.Top_Default, "1000");
  // No rows were read, so this is empty rather than the single space an empty table gives.
  EXPECT_EQ(sesion.configuracion.CantidadDecimales, "");
  EXPECT_TRUE(sesion.configuracion.ModuloOrdenDeTrabajo);
  EXPECT_TRUE(dialogos->mostrados.empty());
}

}  // namespace
}  // namespace tolvane

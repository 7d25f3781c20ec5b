/*
 * Fills the session's ConfiguracionSistema and start-up colours from the configuration table, one
 * key at a time, through LeerConfiguracion on the main connection. Each read runs as a step of one
 * Trampa built with OmitirFallos, so a failing step leaves its field as it was and loading goes
 * on. The `fijar` helper pairs a key with its destination and with a rule that turns the raw text
 * into the field's type. Between the key reads, ta_usuarios gives the signed-in user's business
 * unit and proforma permission. Some settings depend on ones read earlier, so the order of the
 * steps matters.
 */
#include "config/CargarConfiguracion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/NumeroInicial.h"
#include "base/Trampa.h"
#include "base/Utilidades.h"
#include "config/TablaConfiguracion.h"
#include "os/Plataforma.h"

namespace tolvane {
namespace {

// Stand-ins for the executable names of the suite's sales and order
// programs; the release that ships with them puts their final names here.
constexpr std::array<std::string_view, 9> kProgramasDeVentas = {
    "VT000FAC", "VT000PED", "VT000REM", "VT000PRE", "VT000POS",
    "VT000MOS", "VT000CAJ", "VT000NCR", "VT000PRO",
};

// Used as the background colour when CFondo reads as 0.
constexpr std::int32_t kAmarilloPorDefecto = 16776960;  // &HFFFF00
// Three blanks and a 1; used when the user row gives no business unit.
constexpr std::string_view kUnidadPorDefecto = "   1";

// Reads a key and discards its auxiliary value. A missing key gives one blank, and a main
// connection that is not connected gives "".
std::string Leer(Sesion& sesion, std::string_view clave) {
  std::string valorAux;
  return LeerConfiguracion(sesion, clave, valorAux);
}

// Rounds halves to the even neighbour into a colour, as the platform's
// long conversion does; out of range raises the overflow error.
std::int32_t EnteroLargo(double valor) {
  // nearbyint follows the current rounding mode, which by default rounds ties to even, so 2.5
  // gives 2 and 3.5 gives 4. The negated range test also rejects NaN, since every comparison with
  // NaN is false.
  const double redondeado = std::nearbyint(valor);
  if (!(redondeado >= std::numeric_limits<std::int32_t>::min() &&
        redondeado <= std::numeric_limits<std::int32_t>::max())) {
    throw ErrorEjecucion(nro_error::kDesbordamiento, "Desbordamiento");
  }
  return static_cast<std::int32_t>(redondeado);
}

// The rules that turn a value as read into a setting. A missing key reads
// as one blank.
std::string ComoSeLee(std::string_view valor) {
  return std::string(valor);
}
bool EsSi(std::string_view valor) {
  return IgualesSinMayusculas(valor, "SI");
}
bool EsSiRecortado(std::string_view valor) {
  return EsSi(Recortar(valor));
}
bool NoEsNo(std::string_view valor) {
  return !IgualesSinMayusculas(Recortar(valor), "NO");
}
// True only for a value that is not blank and is not NO. The single blank read for a missing key
// therefore gives false, while NoEsNo gives true for it.
bool DadoYNoEsNo(std::string_view valor) {
  return !Recortar(valor).empty() && !IgualesSinMayusculas(valor, "NO");
}
std::int16_t NumeroCorto(std::string_view valor) {
  return EnteroCorto(NumeroInicial(valor));
}
// The number read from the text is rounded into 32 bits, so "65535" gives 65535.
std::int32_t Color(std::string_view valor) {
  return EnteroLargo(ValorNumerico(valor).ADoble());
}
Moneda Importe(std::string_view valor) {
  return ValorNumerico(Recortar(valor));
}
// A blank or missing key gives "1000"; any other value is kept as read, blanks included.
std::string TopPorDefecto(std::string_view valor) {
  return Recortar(valor).empty() ? "1000" : std::string(valor);
}

// Compared, ignoring case, with the name of the running executable.
bool EsProgramaDeVentas(std::string_view ejecutable) {
  return std::ranges::any_of(kProgramasDeVentas, [&](std::string_view programa) {
    return IgualesSinMayusculas(programa, ejecutable);
  });
}

}  // namespace

std::span<const std::string_view> ProgramasConDecimalesDeVentas() {
  return kProgramasDeVentas;
}

void CargarConfiguracion(Sesion& sesion, std::string_view carpeta) {
  ConfiguracionSistema& c = sesion.configuracion;
  ValoresDeInicio& globales = sesion.inicio;
  Enlace& cnn = sesion.Principal();
  // A single Trampa serves the whole load. Each paso call runs its lambda and absorbs a failure,
  // so later steps still run.
  Trampa paso(OmitirFallos());
  // The rule is applied to the text from Leer, and the result is assigned only when both succeed.
  // If either throws, the destination keeps its earlier value.
  const auto fijar = [&paso, &sesion](std::string_view clave, auto& destino, auto regla) {
    paso([&] { destino = regla(Leer(sesion, clave)); });
  };

  // Set first so that every read below queries this table.
  sesion.tablaConfiguracion = "ta_configuracion";
  fijar("MostrarStockenConsultas", c.MostrarStockenConsultas, EsSi);
  fijar("TituloClientes", c.TituloClientes, Recortar);
  fijar("TituloProveedores", c.TituloProveedores, Recortar);
  c.ArchivoTareas = std::string(carpeta) + "QXDOCTareas.qxt";
  fijar("EXIGECLAVECONSULTALIKEARTICULOS", c.ExigeClaveConsultaLikeArticulos, EsSi);
  fijar("UsaConsultaLike", c.UsaConsultaLike, EsSi);
  fijar("CantidadDecimales", c.CantidadDecimales, ComoSeLee);
  fijar("SS_CONFIDENCIALIDAD", c.SS_Confidencialidad, EsSi);
  // Placed after CantidadDecimales so that, for a sales program, a key holding a number above 0
  // overrides it. For example "3" replaces the value, while "0" or a blank keeps the general one.
  paso([&] {
    if (!EsProgramaDeVentas(sesion.Sistema().nombreEjecutable)) return;
    const std::string decimales = Leer(sesion, "CantidadDecimalesVentas");
    if (NumeroInicial(decimales) > 0) c.CantidadDecimales = decimales;
  });
  fijar("UsaMultilesMonedas", c.UsaMultilesMonedas, EsSi);
  fijar("UsaFacturaProforma", c.UsaFacturaProforma, EsSi);
  fijar("USACCOSTO", c.UsaCCosto, EsSi);
  fijar("USA_STK_STOCK_UDKG", c.Usa_Stk_Stock_UdKg, EsSi);

  // The signed-in user's business unit and proforma permission. The name is
  // a literal with its apostrophes doubled, so no user name changes the query.
  Recordset rs;
  // Stays false when the query fails, so the user fields are not read from an empty recordset.
  bool hayFila = false;
  paso([&] {
    cnn.AbrirRecordset("Select * from ta_usuarios  with(nolock)  where Nombre = " +
                           Enlace::FormatearValor(globales.UsuarioLogeado, "'"),
                       rs);
  });
  paso([&] { hayFila = !rs.Bof(); });
  if (hayFila) {
    paso([&] { c.UnidadNegocio = NoNulo(rs.Dato("UNegocio")).ATexto(sesion.Sistema().regional); });
    paso([&] {
      // VerProforma can only narrow the permission, because it is read only when the suite setting
      // is already on.
      if (c.UsaFacturaProforma)
        c.UsaFacturaProforma = rs.Dato("VerProforma").ABooleano(sesion.Sistema().regional);
    });
  }
  // Closed outside paso so that it runs even when opening or reading failed.
  cnn.CerrarRecordset(rs);
  // Done after the lookup, so a missing row, a Null UNegocio or a failed query all end in the
  // default.
  if (c.UnidadNegocio.empty()) c.UnidadNegocio = kUnidadPorDefecto;

  fijar("UNIDADDEMEDIDA_M3", c.UnidadDeMedida_M3, Recortar);
  fijar("UNIDADDEMEDIDA_BL", c.UnidadDeMedida_BL, Recortar);
  fijar("UNIDADDEMEDIDA_KG", c.UnidadDeMedida_KG, Recortar);
  fijar("PERIODO", c.Periodo, NumeroCorto);
  fijar("RazonSocialPorUneg", c.RazonSocialPorUneg, EsSiRecortado);
  fijar("VALIDACODIGOBARRA", c.ValidaCodigoBarra, EsSiRecortado);
  fijar("CFondo", globales.ColorFondo, Color);
  // A colour of 0, including one from a blank or missing key, means the default yellow. A failed
  // read keeps the earlier value, and that value is checked the same way.
  if (globales.ColorFondo == 0) globales.ColorFondo = kAmarilloPorDefecto;
  fijar("CLetra", globales.ColorLetra, Color);
  fijar("ModuloOrdenDeTrabajo", c.ModuloOrdenDeTrabajo, NoEsNo);
  fijar("V_ModificaCPrecio", c.V_ModificaCPrecio, DadoYNoEsNo);
  fijar("C_ModificaCPrecio", c.C_ModificaCPrecio, DadoYNoEsNo);
  fijar("MADERERA", c.Maderera, DadoYNoEsNo);
  fijar("MAD_TIRAS", c.Mad_Tiras, Recortar);
  fijar("MAD_P2", c.Mad_P2, Recortar);
  fijar("MAD_ML", c.Mad_ML, Recortar);
  fijar("MAD_M2", c.Mad_M2, Recortar);
  fijar("MAD_HOJAS", c.Mad_Hojas, Recortar);
  fijar("MAD_ML_P2", c.Mad_ML_P2, Recortar);
  fijar("MAD_M2_P2", c.Mad_M2_P2, Recortar);
  fijar("MAD_ML_M2", c.Mad_ML_M2, Recortar);
  fijar("CuentaCtroDist", c.CuentaCtroDist, Recortar);
  fijar("MaxDto", c.MaxDto, Importe);
  fijar("MaxDtoProforma", c.MaxDtoProforma, Importe);
  fijar("PideClave_StockNeg", c.PideClave_StockNeg, DadoYNoEsNo);
  fijar("PideClave_MarkUpBase", c.PideClave_MarkUpBase, DadoYNoEsNo);
  fijar("PideClave_LimiteCredito", c.PideClave_LimiteCredito, DadoYNoEsNo);
  fijar("SS_BloqueoActivo", c.SS_BloqueoActivo, EsSi);
  fijar("UTILIZARFECHADIA", c.UtilizarFechaDia, EsSi);
  fijar("AsignacionAutomaticaDeLoteING", c.AsignacionAutomaticaDeLoteING, EsSi);
  fijar("CONDIVAEMPRESA", c.CondIvaEmpresa, NumeroCorto);
  // CONDIVA is tried only when CONDIVAEMPRESA gave 0. If both give 0, the condition becomes 1.
  if (c.CondIvaEmpresa == 0) fijar("CONDIVA", c.CondIvaEmpresa, NumeroCorto);
  if (c.CondIvaEmpresa == 0) c.CondIvaEmpresa = 1;
  fijar("Top_Default", c.Top_Default, TopPorDefecto);
}

}  // namespace tolvane

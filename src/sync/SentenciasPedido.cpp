/*
 * Writes the quoted INSERT lines of the transfer file from the current row of an order recordset
 * or a line recordset. Each table of Columna gives, in statement order, a view column, the
 * recordset field it comes from and how its value is written. For each row, Linea looks up the
 * field positions through Posiciones, which caches them in the caller's PosicionesDeCampos. It
 * then appends each value as AgregarValorSql writes it for its class, after a shared header that
 * is built once per kind. A LineasDelArchivo keeps one cache for headers and one for lines, so one
 * instance should serve a whole export.
 */
#include "sync/SentenciasPedido.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

#include "base/Regional.h"
#include "base/Utilidades.h"

namespace tolvane {
namespace {

// columna is the name used in the INSERT's column list, and campo is the recordset field read for
// it; ancho is only read for kCodigo, because kDeposito always pads to 4.
struct Columna {
  std::string_view columna;
  std::string_view campo;
  ClaseValor clase;
  int ancho = 0;
};

using enum ClaseValor;

// Entry order is both the column order and the value order of each header statement; the lines of
// V_MV_CPTEINSUMOS use kRenglon the same way.
constexpr Columna kCabecera[] = {
    {"TC", "TC", kTexto},
    {"IDCOMPROBANTE", "IdComprobante", kTexto},
    {"IDCOMPLEMENTO", "IdComplemento", kSimple},
    {"FECHA", "Fecha", kFecha},
    {"FECHAESTFIN", "Fechaestfin", kFecha},
    {"CUENTA", "Cuenta", kTexto},
    {"NOMBRE", "Nombre", kTexto},
    {"DOMICILIO", "Domicilio", kTexto},
    {"IDPROVINCIA", "IDPROVINCIA", kCodigo, 4},
    {"CODIGOPOSTAL", "CODIGOPOSTAL", kTexto},
    {"DOCUMENTOTIPO", "DOCUMENTOTIPO", kCodigo, 4},
    {"DOCUMENTONUMERO", "DOCUMENTONUMERO", kTexto},
    {"CONDICIONIVA", "CondicionIva", kCodigo, 4},
    {"IDCOND_CPRA_VTA", "IDCOND_CPRA_VTA", kCodigo, 4},
    {"CLASEPRECIO", "ClasePrecio", kTexto},
    {"IMPORTE", "Importe", kImporte},
    {"IMPORTE_S_IVA", "Importe_S_IVA", kImporte},
    {"PORCDESCUENTO1", "PORCDESCUENTO1", kImporte},
    {"IMPDESCUENTO1", "IMPDESCUENTO1", kImporte},
    {"IDVENDEDOR", "IdVendedor", kCodigo, 4},
    {"IMPORTEINSUMOS", "ImporteInsumos", kImporte},
    {"IMPORTEIVA", "ImporteIVA", kImporte},
    {"IMPORTEIVAREC", "ImporteIVAREC", kImporte},
    {"IMPORTEIMPUESTOSINTERNOS", "IMPORTEIMPUESTOSINTERNOS", kImporte},
    {"IDLISTA", "IdLista", kTexto},
    {"NETOGRAVADO", "NetoGravado", kImporte},
    {"NETONOGRAVADO", "NETONOGRAVADO", kImporte},
    {"IDDEPOSITO", "IdDeposito", kDeposito},
};

constexpr Columna kRenglon[] = {
    {"TC", "TC", kTexto},
    {"IDCOMPROBANTE", "IdComprobante", kTexto},
    {"IDCOMPLEMENTO", "IdComplemento", kSimple},
    {"IDARTICULO", "IdArticulo", kCodigo, 25},
    {"DESCRIPCION", "Descripcion", kTexto},
    {"IDUNIDAD", "IdUnidad", kCodigo, 4},
    {"CANTIDADUD", "CantidadUd", kTexto},
    {"CANTIDAD", "Cantidad", kTexto},
    {"COSTO", "COSTO", kImporte},
    {"IMPORTE", "Importe", kImporte},
    {"IMPORTE_S_IVA", "Importe_S_IVA", kImporte},
    {"IMPUESTOS", "Impuestos", kImporte},
    {"TOTAL", "Total", kImporte},
    {"IDLISTA", "IdLista", kTexto},
    {"CLASEPRECIO", "ClasePrecio", kTexto},
    {"TIPOLISTA", "TipoLista", kTexto},
    {"PORCDTO", "PorcDto", kImporte},
    {"IMPORTEDTO", "IMPORTEDTO", kImporte},
    {"ALICIVA", "AlicIVA", kImporte},
    {"TOTALFINAL", "TotalFinal", kImporte},
    {"IDCAJA", "IDCAJA", kCodigo, 4},
    {"IDDEPOSITO", "IdDeposito", kDeposito},
    {"SECUENCIA", "SECUENCIA", kSimple},
};

// A tab is not counted, so AgregarCitado copies it unchanged; DEL and every byte below 0x20 except
// tab are counted.
bool EsControl(unsigned char c) {
  return (c < 0x20 && c != '\t') || c == 0x7F;
}

// `texto` between apostrophes, each apostrophe doubled, without double
// quotes, a line break or other control character as one blank.
// The characters that need nothing are copied a stretch at a time.
void AgregarCitado(std::string& linea, std::string_view texto) {
  linea += '\'';
  std::size_t copiado = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const auto c = static_cast<unsigned char>(texto[i]);
    // Plain characters are skipped; when a special one turns up, the stretch since copiado is
    // appended first, then the special one's replacement. For example, a'b becomes 'a''b'.
    if (c != '\'' && c != '"' && !EsControl(c)) continue;
    linea += texto.substr(copiado, i - copiado);
    if (c == '\'') {
      linea += "''";
    } else if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') {
      linea += ' ';
      ++i;
    } else if (c != '"') {
      linea += ' ';
    }
    copiado = i + 1;
  }
  linea += texto.substr(copiado);
  linea += '\'';
}

// Accepts an optional leading minus, at least one digit, and an optional point followed by at
// least one digit. So -12.5 and 7 pass, while 12., .5, - and an empty text fail and are quoted by
// the caller.
bool EsNumeroSql(std::string_view texto) {
  if (!texto.empty() && texto.front() == '-') texto.remove_prefix(1);
  const std::size_t punto = texto.find('.');
  const std::string_view entera = texto.substr(0, punto);
  const std::string_view decimales =
      punto == std::string_view::npos ? std::string_view() : texto.substr(punto + 1);
  auto soloDigitos = [](std::string_view parte) {
    return parte.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return !entera.empty() && soloDigitos(entera) && soloDigitos(decimales) &&
         (punto == std::string_view::npos || !decimales.empty());
}

// ISO form is tried before the regional form; a text that is neither is returned as it stands and
// is still quoted.
std::string FechaDeTexto(const ConfiguracionRegional& regional, const std::string& texto) {
  std::optional<FechaHora> fecha = FechaHora::DesdeIso(texto);
  if (!fecha) fecha = regional.LeerFecha(texto);
  return fecha ? FechaTransferencia(*fecha) : texto;
}

// Text of a value with the decimal point and the transfer date form; a text
// value is handed out as it stands, without a copy.
std::string_view TextoPlano(const ConfiguracionRegional& regional, const Valor& valor,
                            std::string& espacio) {
  switch (valor.TipoDato()) {
    case Valor::Tipo::kTexto:
      return valor.Texto();
    case Valor::Tipo::kEntero:
      espacio = std::to_string(valor.Entero());
      return espacio;
    case Valor::Tipo::kDoble:
      espacio = DobleATexto(valor.Doble(), '.');
      return espacio;
    case Valor::Tipo::kMoneda:
      espacio = valor.Importe().ATexto('.');
      return espacio;
    case Valor::Tipo::kFecha:
      espacio = FechaTransferencia(valor.Fecha());
      return espacio;
    // Any other type takes its regional text.
    default:
      espacio = valor.ATexto(regional);
      return espacio;
  }
}

// Below this many ten-thousandths an amount goes through its regional text
// and back (ValorNumerico) unchanged: the double it passes through holds it
// to well within half a ten-thousandth.
constexpr std::int64_t kImporteExacto = std::int64_t{1} << 49;

// The amount as Utiles.ValorNumerico reads the value's regional text, with a
// decimal point.
std::string Importe(const ConfiguracionRegional& regional, const Valor& valor) {
  const char separador = regional.separadorDecimal;
  // The shortcut applies only to a Moneda under a comma or point separator and inside the exact
  // range; every other value has its regional text reread by ValorNumerico.
  if (valor.TipoDato() == Valor::Tipo::kMoneda && (separador == ',' || separador == '.')) {
    const Moneda moneda = valor.Importe();
    if (moneda.diezmilesimos > -kImporteExacto && moneda.diezmilesimos < kImporteExacto) {
      return moneda.ATexto('.');
    }
  }
  return ValorNumerico(valor.ATexto(regional)).ATexto('.');
}

void AgregarValorSql(const ConfiguracionRegional& regional, std::string& linea, const Valor& valor,
                     ClaseValor clase, int ancho) {
  // espacio lives here because the view TextoPlano returns may point into it, and that view must
  // stay valid until it is appended.
  std::string espacio;
  switch (clase) {
    case kTexto:
      AgregarCitado(linea, TextoPlano(regional, valor, espacio));
      return;
    case kFecha: {
      const std::string_view texto = TextoPlano(regional, valor, espacio);
      // Only a text value is parsed as a date; a date value already comes out of TextoPlano in
      // transfer form.
      if (valor.TipoDato() == Valor::Tipo::kTexto) {
        AgregarCitado(linea, FechaDeTexto(regional, std::string(texto)));
      } else {
        AgregarCitado(linea, texto);
      }
      return;
    }
    case kSimple: {
      // An empty bare value would leave ",," in the statement: it becomes ''.
      // Anything but a plain number is quoted, so it cannot become SQL.
      const std::string_view texto = TextoPlano(regional, valor, espacio);
      if (EsNumeroSql(texto)) {
        linea += texto;
      } else {
        AgregarCitado(linea, texto);
      }
      return;
    }
    case kCodigo:
      AgregarCitado(linea, Rellenar(TextoPlano(regional, valor, espacio), ancho));
      return;
    case kDeposito: {
      const std::string_view texto = TextoPlano(regional, valor, espacio);
      // A blank or all-space value becomes 1 before padding; a non-blank one is padded untrimmed
      // to width 4.
      AgregarCitado(linea, Rellenar(Recortar(texto).empty() ? "1" : texto, 4));
      return;
    }
    case kImporte:
      // Amounts are written bare, never quoted, with a decimal point.
      linea += Importe(regional, valor);
      return;
  }
}

const std::vector<std::size_t>& Posiciones(PosicionesDeCampos& vistas, const Recordset& rs,
                                           std::span<const Columna> columnas) {
  // Positions are found again when the recordset's columns differ from the last ones seen, or when
  // the cache was filled for a column table of another size; otherwise each row reuses them.
  if (rs.Columnas() != vistas.columnasVistas || vistas.posiciones.size() != columnas.size()) {
    std::vector<std::size_t> posiciones;
    for (const Columna& columna : columnas) posiciones.push_back(rs.Indice(columna.campo));
    vistas.posiciones = std::move(posiciones);
    vistas.columnasVistas = rs.Columnas();
  }
  return vistas.posiciones;
}

// "INSERT INTO <vista> (<columns>)  VALUES (", the part that every line of
// a kind shares.
std::string Encabezado(std::string_view vista, std::span<const Columna> columnas) {
  // The opening double quote pairs with the one Linea appends after the closing parenthesis, so
  // that the whole statement is delimited in the file.
  std::string encabezado = "\"INSERT INTO ";
  encabezado += vista;
  encabezado += " (";
  for (const Columna& columna : columnas) {
    // Comparing addresses against the first element puts a comma before every column except the
    // first.
    if (&columna != columnas.data()) encabezado += ',';
    encabezado += columna.columna;
  }
  return encabezado + ")  VALUES (";
}

std::string Linea(const ConfiguracionRegional& regional, const std::string& encabezado,
                  std::span<const Columna> columnas, PosicionesDeCampos& vistas,
                  const Recordset& rs) {
  // A null field is written as a default-made Valor, so each class gives it its own empty form.
  static const Valor kVacio;
  const std::vector<std::size_t>& indices = Posiciones(vistas, rs, columnas);
  std::string linea;
  // This is only a capacity guess of 32 characters per value; longer values still append
  // correctly.
  linea.reserve(encabezado.size() + 32 * columnas.size());
  linea += encabezado;
  for (std::size_t i = 0; i < columnas.size(); ++i) {
    if (i > 0) linea += ',';
    const Valor& valor = rs.Dato(indices[i]);
    AgregarValorSql(regional, linea, valor.EsNulo() ? kVacio : valor, columnas[i].clase,
                    columnas[i].ancho);
  }
  linea += ")\"";
  return linea;
}

}  // namespace

// Prints a time of day only when the value is not midnight, so a date-only value gives just the
// eight digits.
std::string FechaTransferencia(const FechaHora& fecha) {
  char texto[32];
  if (fecha.EsMedianoche()) {
    std::snprintf(texto, sizeof texto, "%04d%02d%02d", fecha.anio, fecha.mes, fecha.dia);
  } else {
    std::snprintf(texto, sizeof texto, "%04d%02d%02d %02d:%02d:%02d", fecha.anio, fecha.mes,
                  fecha.dia, fecha.hora, fecha.minuto, fecha.segundo);
  }
  return texto;
}

// Writes one value into an empty string with the same rules that Linea applies to each column.
std::string ValorSql(const ConfiguracionRegional& regional, const Valor& valor, ClaseValor clase,
                     int ancho) {
  std::string texto;
  AgregarValorSql(regional, texto, valor, clase, ancho);
  return texto;
}

std::string LineasDelArchivo::Cabecera(const Recordset& pedido) {
  // The static header is built on the first call and shared by every instance, while the field
  // positions stay per instance in cabecera_.
  static const std::string encabezado = Encabezado("V_MV_CPTE", kCabecera);
  return Linea(regional_, encabezado, kCabecera, cabecera_, pedido);
}

std::string LineasDelArchivo::Renglon(const Recordset& renglon) {
  // This works like Cabecera, with the line table and its own cache in renglon_.
  static const std::string encabezado = Encabezado("V_MV_CPTEINSUMOS", kRenglon);
  return Linea(regional_, encabezado, kRenglon, renglon_, renglon);
}

}  // namespace tolvane

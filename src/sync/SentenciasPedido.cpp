#include "sync/SentenciasPedido.h"

#include <cstdio>
#include <span>
#include <string_view>

#include "components/Regional.h"
#include "components/clsUtiles.h"

namespace tolvane {
namespace {

struct Columna {
  std::string_view columna;
  std::string_view campo;
  ClaseValor clase;
  int ancho = 0;
};

using enum ClaseValor;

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

// Text of a value with the decimal point and the transfer date form.
std::string TextoPlano(const Valor& valor) {
  switch (valor.TipoDato()) {
    case Valor::Tipo::kEntero:
    case Valor::Tipo::kDoble:
    case Valor::Tipo::kMoneda: {
      ConfiguracionRegional conPunto = Regional();
      conPunto.separadorDecimal = '.';
      return valor.ATexto(conPunto);
    }
    case Valor::Tipo::kFecha:
      return FechaTransferencia(valor.Fecha());
    default:
      return valor.ATexto();
  }
}

bool EsControl(unsigned char c) {
  return (c < 0x20 && c != '\t') || c == 0x7F;
}

std::string Citado(std::string_view texto) {
  std::string literal = "'";
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const auto c = static_cast<unsigned char>(texto[i]);
    if (c == '\'') {
      literal += "''";
    } else if (c == '"') {
      continue;
    } else if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') {
      literal += ' ';
      ++i;
    } else if (EsControl(c)) {
      literal += ' ';
    } else {
      literal += static_cast<char>(c);
    }
  }
  return literal + "'";
}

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

std::string FechaDeTexto(const std::string& texto) {
  std::optional<FechaHora> fecha = FechaHora::DesdeIso(texto);
  if (!fecha) fecha = Regional().LeerFecha(texto);
  return fecha ? FechaTransferencia(*fecha) : texto;
}

std::string Linea(std::string_view vista, std::span<const Columna> columnas, const Recordset& rs) {
  std::string nombres;
  std::string valores;
  for (const Columna& columna : columnas) {
    if (!nombres.empty()) {
      nombres += ',';
      valores += ',';
    }
    nombres += columna.columna;
    valores += ValorSql(Utiles().NoNulo(rs.Dato(columna.campo)), columna.clase, columna.ancho);
  }
  std::string linea = "\"INSERT INTO ";
  linea += vista;
  linea += " (" + nombres + ")  VALUES (" + valores + ")\"";
  return linea;
}

}  // namespace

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

std::string ValorSql(const Valor& valor, ClaseValor clase, int ancho) {
  const std::string texto = TextoPlano(valor);
  switch (clase) {
    case kTexto:
      return Citado(texto);
    case kFecha:
      return Citado(valor.TipoDato() == Valor::Tipo::kTexto ? FechaDeTexto(texto) : texto);
    case kSimple:
      // An empty bare value would leave ",," in the statement: it becomes ''.
      // Anything but a plain number is quoted, so it cannot become SQL.
      return EsNumeroSql(texto) ? texto : Citado(texto);
    case kCodigo:
      return Citado(Utiles().Rellenar(texto, ancho));
    case kDeposito:
      return Citado(Utiles().Rellenar(Recortar(texto).empty() ? "1" : texto, 4));
    case kImporte:
      return Utiles().ValorNumerico(valor.ATexto()).ATexto('.');
  }
  return texto;
}

std::string LineaCabecera(const Recordset& pedido) {
  return Linea("V_MV_CPTE", kCabecera, pedido);
}

std::string LineaRenglon(const Recordset& renglon) {
  return Linea("V_MV_CPTEINSUMOS", kRenglon, renglon);
}

}  // namespace tolvane

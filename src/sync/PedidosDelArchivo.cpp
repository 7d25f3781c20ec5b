#include "sync/PedidosDelArchivo.h"

#include <array>
#include <cctype>

#include "base/Utilidades.h"
#include "components/dialecto/InsercionSimple.h"
#include "components/dialecto/TokensSql.h"

namespace tolvane {
namespace {

// The significant tokens of a statement, read one after another.
class Lectura {
 public:
  explicit Lectura(std::string_view sql) : sql_(sql) {
    for (const Token& token : Tokenizar(sql)) {
      if (EsSignificativo(token)) tokens_.push_back(token);
    }
  }

  bool Fin() const { return pos_ >= tokens_.size(); }
  const Token* Actual() const { return Fin() ? nullptr : &tokens_[pos_]; }
  std::string_view Texto() const { return TextoDe(sql_, tokens_[pos_]); }

  bool Tomar(TipoToken tipo) {
    if (Fin() || tokens_[pos_].tipo != tipo) return false;
    ++pos_;
    return true;
  }
  bool TomarPalabra(std::string_view palabra) {
    if (Fin() || !EsPalabra(sql_, tokens_[pos_], palabra)) return false;
    ++pos_;
    return true;
  }

  // A table or column name, possibly qualified ("dbo.V_MV_CPTE", "[x]"): its
  // last part without brackets or quotes.
  std::optional<std::string> Nombre() {
    std::optional<std::string> nombre;
    do {
      if (Fin() || tokens_[pos_].sinCerrar) return std::nullopt;
      const TipoToken tipo = tokens_[pos_].tipo;
      const std::string_view texto = Texto();
      if (tipo == TipoToken::kPalabra) {
        nombre = std::string(texto);
      } else if (tipo == TipoToken::kCorchetes || tipo == TipoToken::kComillas) {
        nombre = std::string(texto.substr(1, texto.size() - 2));
      } else {
        return std::nullopt;
      }
      ++pos_;
    } while (TomarPunto());
    return nombre;
  }

  // One value of a VALUES list as its text: a literal without its quotes
  // (a doubled apostrophe read as one), a number with its sign, or a word
  // such as NULL. nullopt for anything more (an expression, a call).
  std::optional<std::string> Valor() {
    if (Fin() || tokens_[pos_].sinCerrar) return std::nullopt;
    const Token& token = tokens_[pos_];
    std::string_view texto = Texto();
    std::string signo;
    if (token.tipo == TipoToken::kSimbolo && (texto == "-" || texto == "+")) {
      signo = std::string(texto);
      ++pos_;
      if (Fin() || tokens_[pos_].tipo != TipoToken::kNumero) return std::nullopt;
      texto = Texto();
    }
    const TipoToken tipo = tokens_[pos_].tipo;
    ++pos_;
    switch (tipo) {
      case TipoToken::kCadena:
        return SinComillas(texto.substr(1));
      case TipoToken::kCadenaN:
        return SinComillas(texto.substr(2));
      case TipoToken::kNumero:
        return signo + std::string(texto);
      case TipoToken::kPalabra:
        return std::string(texto);
      default:
        return std::nullopt;
    }
  }

 private:
  bool TomarPunto() {
    if (Fin() || tokens_[pos_].tipo != TipoToken::kSimbolo || Texto() != ".") return false;
    ++pos_;
    return true;
  }

  // `cuerpo` is the literal after its opening apostrophe.
  static std::string SinComillas(std::string_view cuerpo) {
    std::string valor;
    for (std::size_t i = 0; i + 1 < cuerpo.size(); ++i) {
      valor += cuerpo[i];
      if (cuerpo[i] == '\'') ++i;
    }
    return valor;
  }

  std::string_view sql_;
  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
};

// A list "( a , b , ... )" of names or values.
template <typename Leer>
std::optional<std::vector<std::string>> Lista(Lectura& lectura, Leer leer) {
  if (!lectura.Tomar(TipoToken::kAbreParentesis)) return std::nullopt;
  std::vector<std::string> elementos;
  do {
    std::optional<std::string> elemento = leer();
    if (!elemento) return std::nullopt;
    elementos.push_back(std::move(*elemento));
  } while (lectura.Tomar(TipoToken::kComa));
  if (!lectura.Tomar(TipoToken::kCierraParentesis)) return std::nullopt;
  return elementos;
}

// Whether `sentencia` names `vista` as a whole name anywhere: an INSERT into
// it always does, so any other statement is told at a glance, without
// reading its tokens.
bool Nombra(std::string_view sentencia, std::string_view vista) {
  for (std::size_t pos = BuscarSinMayusculas(sentencia, vista); pos != std::string_view::npos;
       pos = BuscarSinMayusculas(sentencia, vista, pos + 1)) {
    const std::size_t despues = pos + vista.size();
    if (despues == sentencia.size()) return true;
    const char c = sentencia[despues];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '@' && c != '#' &&
        c != '$' && static_cast<unsigned char>(c) < 0x80) {
      return true;
    }
  }
  return false;
}

// The literals of three columns of "INSERT INTO <vista> (...) VALUES (...)";
// nullopt for any other statement or when one of them is missing.
std::optional<std::array<std::string, 3>> ValoresDeInsercion(
    std::string_view sentencia, std::string_view vista,
    const std::array<std::string_view, 3>& buscadas) {
  if (!Nombra(sentencia, vista)) return std::nullopt;
  Lectura lectura(sentencia);
  if (!lectura.TomarPalabra("INSERT")) return std::nullopt;
  lectura.TomarPalabra("INTO");
  const std::optional<std::string> tabla = lectura.Nombre();
  if (!tabla || !IgualesSinMayusculas(*tabla, vista)) return std::nullopt;
  const auto columnas = Lista(lectura, [&] { return lectura.Nombre(); });
  if (!columnas || !lectura.TomarPalabra("VALUES")) return std::nullopt;
  const auto valores = Lista(lectura, [&] { return lectura.Valor(); });
  lectura.Tomar(TipoToken::kPuntoYComa);
  if (!valores || !lectura.Fin() || valores->size() != columnas->size()) return std::nullopt;

  std::array<std::string, 3> encontrados;
  for (std::size_t b = 0; b < buscadas.size(); ++b) {
    std::size_t i = 0;
    while (i < columnas->size() && !IgualesSinMayusculas((*columnas)[i], buscadas[b])) ++i;
    if (i == columnas->size()) return std::nullopt;
    encontrados[b] = (*valores)[i];
  }
  return encontrados;
}

}  // namespace

std::optional<ClavePedido> ClaveDeCabecera(std::string_view sentencia) {
  auto valores = ValoresDeInsercion(sentencia, "V_MV_CPTE", {"TC", "IDCOMPROBANTE", "CUENTA"});
  if (!valores) return std::nullopt;
  return ClavePedido{std::move((*valores)[0]), std::move((*valores)[1]), std::move((*valores)[2])};
}

std::optional<ClaveRenglon> ClaveDeRenglon(std::string_view sentencia) {
  auto valores =
      ValoresDeInsercion(sentencia, "V_MV_CPTEINSUMOS", {"TC", "IDCOMPROBANTE", "SECUENCIA"});
  if (!valores) return std::nullopt;
  return ClaveRenglon{std::move((*valores)[0]), std::move((*valores)[1]), std::move((*valores)[2])};
}

namespace {

// The values of a plain INSERT's VALUES list "(v, ...)" as ClaveDeCabecera
// reads them: a literal without its quotes, a number with its sign.
std::vector<std::string> ValoresSimples(std::string_view lista) {
  std::vector<std::string> valores;
  std::size_t i = lista.find('(') + 1;
  while (i < lista.size()) {
    while (i < lista.size() && (lista[i] == ' ' || lista[i] == '\t' || lista[i] == '\r' ||
                                lista[i] == '\n' || lista[i] == ',')) {
      ++i;
    }
    if (i >= lista.size() || lista[i] == ')') break;
    std::string valor;
    if (lista[i] == '\'') {
      for (++i; i < lista.size(); ++i) {
        if (lista[i] == '\'' && (i + 1 >= lista.size() || lista[++i] != '\'')) break;
        valor += lista[i];
      }
    } else {
      const std::size_t inicio = i;
      while (i < lista.size() && lista[i] != ',' && lista[i] != ')' && lista[i] != ' ' &&
             lista[i] != '\t' && lista[i] != '\r' && lista[i] != '\n') {
        ++i;
      }
      valor = lista.substr(inicio, i - inicio);
    }
    valores.push_back(std::move(valor));
  }
  return valores;
}

}  // namespace

std::optional<ClavePedido> ClavesDeCabecera::De(std::string_view sentencia) {
  std::size_t conocido = nombres_.Buscar(sentencia, 0);
  // The names part alone says that a statement is no header.
  if (conocido != std::string_view::npos && !formas_[conocido].lugares) return std::nullopt;
  const std::optional<TramoInsercion> tramo =
      InsercionSimple(sentencia, 0, conocido == std::string_view::npos ? "" : nombres_[conocido]);
  const bool sola =
      tramo && sentencia.find_first_not_of(" \t\r\n", tramo->fin) == std::string_view::npos;
  if (!sola) return ClaveDeCabecera(sentencia);
  if (conocido == std::string_view::npos) {
    // A names part not seen lately: where the general reading finds the key
    // among values that name their places.
    const std::string_view nombres =
        sentencia.substr(tramo->inicio, tramo->valores - tramo->inicio);
    conocido = nombres_.Agregar(nombres);
    Forma& forma = formas_[conocido];
    forma.columnas = ValoresSimples(nombres.substr(nombres.find('('))).size();
    std::string marcada(nombres);
    marcada += '(';
    for (std::size_t i = 0; i < forma.columnas; ++i) {
      marcada += (i == 0 ? "'" : ",'") + std::to_string(i) + "'";
    }
    marcada += ')';
    forma.lugares.reset();
    if (const std::optional<ClavePedido> clave = ClaveDeCabecera(marcada)) {
      forma.lugares = {std::stoul(clave->tc), std::stoul(clave->idComprobante),
                       std::stoul(clave->cuenta)};
    }
  }
  const Forma& forma = formas_[conocido];
  if (!forma.lugares) return std::nullopt;
  std::vector<std::string> valores = ValoresSimples(sentencia.substr(tramo->valores));
  if (valores.size() != forma.columnas) return std::nullopt;
  return ClavePedido{std::move(valores[(*forma.lugares)[0]]),
                     std::move(valores[(*forma.lugares)[1]]),
                     std::move(valores[(*forma.lugares)[2]])};
}

std::vector<PedidoDelArchivo> AgruparPorPedido(std::vector<std::string> sentencias) {
  std::vector<PedidoDelArchivo> pedidos;
  for (std::string& sentencia : sentencias) {
    std::optional<ClavePedido> clave = ClaveDeCabecera(sentencia);
    if (clave || pedidos.empty()) pedidos.push_back({std::move(clave), {}});
    pedidos.back().sentencias.push_back(std::move(sentencia));
  }
  return pedidos;
}

}  // namespace tolvane

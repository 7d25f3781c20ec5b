/*
 * Decides whether a statement of a transfer file may be applied. A Clasificador reads tokens
 * through Lectura and follows a recursive grammar (Sentencia, then Tabla, Lista, Literal,
 * Condicion, Termino), recording the verb and table as it goes. Any deviation throws a Rechazo,
 * which Clasificar catches once; it puts the verb and table in front of the reason unless the
 * reason already names them. Lectura skips tokens that are not significant and refuses an unclosed
 * token as soon as it reads one.
 */
#include "components/dialecto/ClasificacionSentencia.h"

#include <optional>

#include "base/Texto.h"
#include "components/dialecto/TokensSql.h"

namespace tolvane {
namespace {

// Deeper than any condition a site writes; it keeps a file of parentheses
// from using up the stack.
constexpr int kMaxAnidamiento = 32;

// Why a statement is refused, thrown inside the reading and caught once.
// Only a refusal of the verb or the table says which it is itself.
struct Rechazo {
  std::string motivo;
  // True when the message already names the verb or table, so Clasificar adds no prefix.
  bool nombraVerbo = false;
};

// The significant tokens of a statement, one at a time.
class Lectura {
 public:
  // Nothing is read before Avanzar: the first token may be refused already.
  explicit Lectura(std::string_view sql) : sql_(sql), tokenizador_(sql) {}

  // Also true before the first Avanzar.
  bool Fin() const { return !hay_; }
  std::string_view Texto() const { return hay_ ? TextoDe(sql_, actual_) : std::string_view(); }
  bool Es(TipoToken tipo) const { return hay_ && actual_.tipo == tipo; }
  bool EsPalabra(std::string_view palabra) const {
    return hay_ && tolvane::EsPalabra(sql_, actual_, palabra);
  }
  bool EsSimbolo(std::string_view simbolo) const {
    return Es(TipoToken::kSimbolo) && Texto() == simbolo;
  }

  // Consumes the token only when it matches; Avanzar always returns true, so the result is the
  // match.
  bool Tomar(TipoToken tipo) { return Es(tipo) && Avanzar(); }
  bool TomarPalabra(std::string_view palabra) { return EsPalabra(palabra) && Avanzar(); }
  void Exigir(bool cumple, std::string_view falta) const {
    if (!cumple) throw Rechazo{std::string(falta)};
  }

  // Skips comments and other tokens that are not significant; an unclosed one is refused even so,
  // for example a comment left open at the end.
  bool Avanzar() {
    do {
      hay_ = tokenizador_.Siguiente(actual_);
      if (hay_ && actual_.sinCerrar) throw Rechazo{"un texto, nombre o comentario sin cerrar"};
    } while (hay_ && !EsSignificativo(actual_));
    return true;
  }

 private:
  std::string_view sql_;
  Tokenizador tokenizador_;
  Token actual_{};
  bool hay_ = false;
};

// A word or name as a message may quote it: a file may hold one of any
// length.
std::string Corto(std::string_view texto) {
  return Abreviado(texto, 40);
}

// Digits with one decimal point and an exponent, or hexadecimal 0x..: what
// both engines read as a number.
bool EsNumero(std::string_view texto) {
  const auto digitos = [&](std::size_t desde, std::string_view admitidos) {
    return desde < texto.size() &&
           texto.find_first_not_of(admitidos, desde) == std::string_view::npos;
  };
  if (texto.size() > 2 && texto[0] == '0' && (texto[1] == 'x' || texto[1] == 'X')) {
    return digitos(2, "0123456789abcdefABCDEF");
  }
  std::size_t i = texto.find_first_not_of("0123456789");
  if (i != std::string_view::npos && texto[i] == '.')
    i = texto.find_first_not_of("0123456789", i + 1);
  if (i == std::string_view::npos) return true;
  if (texto[i] != 'e' && texto[i] != 'E') return false;
  if (i + 1 < texto.size() && (texto[i + 1] == '+' || texto[i + 1] == '-')) ++i;
  return digitos(i + 1, "0123456789");
}

class Clasificador {
 public:
  Clasificador(std::string_view sql, const SentenciasPermitidas& permitidas)
      : lectura_(sql), permitidas_(permitidas) {}

  // permitida is set only when the whole statement is read without a refusal. resultado_ is moved
  // out, so each Clasificador classifies once.
  Clasificacion Clasificar() {
    try {
      Sentencia();
      resultado_.permitida = true;
    } catch (const Rechazo& rechazo) {
      resultado_.motivo = rechazo.motivo;
      // Example: "UPDATE T SET a = f(1)" gives "UPDATE en T con algo que no es un valor literal".
      // A refusal that comes before the table is known stays bare.
      if (!rechazo.nombraVerbo && !resultado_.tabla.empty()) {
        resultado_.motivo = resultado_.verbo + " en " + resultado_.tabla + " con " + rechazo.motivo;
      }
    }
    return std::move(resultado_);
  }

 private:
  void Sentencia() {
    lectura_.Avanzar();
    lectura_.Exigir(lectura_.Es(TipoToken::kPalabra), "no empieza por una palabra de SQL");
    resultado_.verbo = Mayusculas(Corto(lectura_.Texto()));
    lectura_.Avanzar();
    // The verb is upper-cased, so "insert" matches too.
    if (resultado_.verbo == "INSERT") {
      lectura_.TomarPalabra("INTO");
      Tabla(Verbo::kInsert);
      // The column list is optional and holds only names.
      if (lectura_.Es(TipoToken::kAbreParentesis)) Lista([&] { Nombre(); });
      lectura_.Exigir(lectura_.TomarPalabra("VALUES"), "sin VALUES con valores literales");
      Lista([&] { Literal(); });
    } else if (resultado_.verbo == "UPDATE") {
      Tabla(Verbo::kUpdate);
      lectura_.Exigir(lectura_.TomarPalabra("SET"), "sin SET");
      do {
        Nombre();
        lectura_.Exigir(lectura_.EsSimbolo("="), "una asignación que no es columna = valor");
        lectura_.Avanzar();
        Literal();
      } while (lectura_.Tomar(TipoToken::kComa));
      if (lectura_.TomarPalabra("WHERE")) Condicion(0);
    } else if (resultado_.verbo == "DELETE") {
      lectura_.TomarPalabra("FROM");
      Tabla(Verbo::kDelete);
      if (lectura_.TomarPalabra("WHERE")) Condicion(0);
    } else {
      // Every other verb is refused, with a message that names it.
      throw Rechazo{resultado_.verbo + " no está permitido", true};
    }
    lectura_.Tomar(TipoToken::kPuntoYComa);
    // After the optional ';', nothing may follow, so "DELETE FROM T; DROP TABLE U" is refused.
    lectura_.Exigir(lectura_.Fin(), "algo más después de la sentencia");
  }

  void Tabla(Verbo verbo) {
    const std::string_view tabla = Nombre();
    // Stored before the permission check, so every later refusal names the table. Permite sees the
    // full name; messages use the shortened one.
    resultado_.tabla = Corto(tabla);
    // A following "." is a qualified name such as dbo.T.
    lectura_.Exigir(!lectura_.EsSimbolo("."), "un nombre de tabla calificado");
    if (!permitidas_.Permite(verbo, tabla)) {
      throw Rechazo{resultado_.verbo + " en " + resultado_.tabla + " no está permitido", true};
    }
  }

  // A name of the statement's text, without its brackets.
  std::string_view Nombre() {
    std::string_view nombre = lectura_.Texto();
    if (lectura_.Es(TipoToken::kCorchetes)) {
      // Strips the brackets; Avanzar has already refused an unclosed token, so both ends are
      // present.
      nombre = nombre.substr(1, nombre.size() - 2);
    } else if (!lectura_.Es(TipoToken::kPalabra)) {
      throw Rechazo{"un nombre donde se espera una tabla o columna"};
    }
    lectura_.Avanzar();
    return nombre;
  }

  void Literal() {
    // One sign is allowed, and only before a number token: "-5" passes, "-'x'" is refused.
    if (lectura_.EsSimbolo("-") || lectura_.EsSimbolo("+")) {
      lectura_.Avanzar();
      lectura_.Exigir(lectura_.Es(TipoToken::kNumero), "un signo sin número");
    }
    // A number token must also pass EsNumero.
    const bool literal = lectura_.Es(TipoToken::kCadena) || lectura_.Es(TipoToken::kCadenaN) ||
                         (lectura_.Es(TipoToken::kNumero) && EsNumero(lectura_.Texto())) ||
                         lectura_.EsPalabra("NULL");
    lectura_.Exigir(literal, "algo que no es un valor literal");
    lectura_.Avanzar();
  }

  // "( x , x , ... )"
  template <typename Leer>
  void Lista(Leer leer) {
    // leer needs at least one item, so "()" is refused.
    lectura_.Exigir(lectura_.Tomar(TipoToken::kAbreParentesis), "una lista sin abrir");
    do {
      leer();
    } while (lectura_.Tomar(TipoToken::kComa));
    lectura_.Exigir(lectura_.Tomar(TipoToken::kCierraParentesis), "una lista sin cerrar");
  }

  void Condicion(int anidamiento) {
    // Counts nested parentheses from 0 at the top; the 33rd level is refused.
    lectura_.Exigir(anidamiento < kMaxAnidamiento, "una condición anidada de más");
    do {
      Termino(anidamiento);
    } while (lectura_.TomarPalabra("AND") || lectura_.TomarPalabra("OR"));
  }

  void Termino(int anidamiento) {
    // Any number of leading NOTs is accepted.
    while (lectura_.TomarPalabra("NOT")) {
    }
    if (lectura_.Tomar(TipoToken::kAbreParentesis)) {
      Condicion(anidamiento + 1);
      lectura_.Exigir(lectura_.Tomar(TipoToken::kCierraParentesis), "un paréntesis sin cerrar");
      return;
    }
    // The left side must be a name, so "1 = 1" is refused.
    Nombre();
    if (lectura_.TomarPalabra("IS")) {
      lectura_.TomarPalabra("NOT");
      lectura_.Exigir(lectura_.TomarPalabra("NULL"), "IS sin NULL");
      return;
    }
    if (Comparador()) {
      Literal();
      return;
    }
    // This optional NOT covers NOT IN, NOT LIKE and NOT BETWEEN.
    lectura_.TomarPalabra("NOT");
    if (lectura_.TomarPalabra("IN")) {
      Lista([&] { Literal(); });
    } else if (lectura_.TomarPalabra("LIKE")) {
      Literal();
    } else if (lectura_.TomarPalabra("BETWEEN")) {
      Literal();
      // Consuming this AND here keeps Condicion's loop from reading it as a join.
      lectura_.Exigir(lectura_.TomarPalabra("AND"), "BETWEEN sin AND");
      Literal();
    } else {
      throw Rechazo{"una condición que no compara una columna con valores literales"};
    }
  }

  bool Comparador() {
    for (const std::string_view simbolo : {"=", "<>", "!=", "<", ">", "<=", ">="}) {
      if (lectura_.EsSimbolo(simbolo)) return lectura_.Avanzar();
    }
    return false;
  }

  Lectura lectura_;
  const SentenciasPermitidas& permitidas_;
  Clasificacion resultado_;
};

}  // namespace

// Each call uses a fresh Clasificador.
Clasificacion ClasificarSentencia(std::string_view sql, const SentenciasPermitidas& permitidas) {
  return Clasificador(sql, permitidas).Clasificar();
}

}  // namespace tolvane

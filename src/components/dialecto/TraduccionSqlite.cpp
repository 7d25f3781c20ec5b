/*
 * Translates one SQL Server statement, given as a range of tokens, into SQLite text.
 * Traductor::Traducir copies the original text and stops on an unclosed last token, on EXEC or on
 * too deep nesting. Otherwise it pairs every parenthesis in Emparejar, which Cierre reads from
 * then on, and rewrites the statement level by level: Nivel handles a level, Seleccion its select
 * lists with TOP and aliases, and Elemento each token or parenthesized group, recursing into
 * Nivel. TraducirLote gives every statement that LectorLote reads, in order.
 */
#include "components/dialecto/TraduccionSqlite.h"

#include <charconv>
#include <limits>
#include <optional>

#include "components/dialecto/ConversionTipos.h"
#include "components/dialecto/DivisionLote.h"
#include "components/dialecto/LectorLote.h"
#include "components/dialecto/TokensSql.h"

namespace tolvane {
namespace {

// Returned by Cierre and UltimoAntes when there is no such token.
constexpr std::size_t kNinguno = std::numeric_limits<std::size_t>::max();
// Deeper than any statement of the suite and than SQLite's own parser takes;
// it bounds the recursion over parentheses.
constexpr std::size_t kMaxAnidamiento = 128;

struct Rango {
  std::size_t desde;
  std::size_t hasta;
};

std::string_view Recortada(std::string_view texto) {
  // Only spaces, tabs, CR and LF are trimmed; an all-blank text becomes empty.
  const auto inicio = texto.find_first_not_of(" \t\r\n");
  if (inicio == std::string_view::npos) return {};
  return texto.substr(inicio, texto.find_last_not_of(" \t\r\n") - inicio + 1);
}

std::optional<int> Entero(std::string_view texto) {
  int valor = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  // The whole text must be a decimal int: "1.5", "0x10" or a value too large for int give nullopt.
  if (error != std::errc() || fin != texto.data() + texto.size()) return std::nullopt;
  return valor;
}

// [a]]b] -> "a]b"
std::string ComoNombreEntreComillas(std::string_view corchetes) {
  std::string nombre = "\"";
  const std::string_view dentro = corchetes.substr(1, corchetes.size() - 2);
  for (std::size_t i = 0; i < dentro.size(); ++i) {
    // For "]]" the first bracket is skipped and the second copied; a double quote inside is
    // doubled, so [a"b] becomes "a""b".
    if (dentro[i] == ']' && i + 1 < dentro.size() && dentro[i + 1] == ']') ++i;
    if (dentro[i] == '"') nombre += '"';
    nombre += dentro[i];
  }
  return nombre + "\"";
}

// The translated text of one level, with the place after its last
// significant piece, where a LIMIT goes (before trailing blanks and comments).
struct Salida {
  std::string texto;
  // Blanks and comments are added as not significant, so this stays just after the last real
  // piece; Nivel inserts the LIMIT here.
  std::size_t finSignificativo = 0;

  void Agregar(std::string_view pieza, bool significativa = true) {
    texto += pieza;
    if (significativa) finSignificativo = texto.size();
  }
};

class Traductor {
 public:
  Traductor(std::string_view sql, const std::vector<Token>& tokens, RangoSentencia rango)
      : sql_(sql), tokens_(tokens), primero_(rango.primero), fin_(rango.fin) {}

  SentenciaSqlite Traducir() {
    SentenciaSqlite sentencia;
    // The range must hold at least one token; the original spans from its first token to the end
    // of its last.
    const std::size_t inicio = tokens_[primero_].inicio;
    sentencia.original = std::string(sql_.substr(inicio, tokens_[fin_ - 1].fin - inicio));
    // An unclosed token runs to the end of the text, so only the last token of the range can be
    // one.
    if (tokens_[fin_ - 1].sinCerrar) {
      sentencia.fallo = tokens_[fin_ - 1].tipo == TipoToken::kComentario
                            ? FalloTraduccion::kComentarioSinCerrar
                            : FalloTraduccion::kTextoSinCerrar;
      return sentencia;
    }
    if (EsAlgunaPalabra(sql_, tokens_[primero_], {"EXEC", "EXECUTE"})) {
      sentencia.fallo = FalloTraduccion::kProcedimiento;
      // The procedure is the text of the next significant token: for "EXEC sp_x 1" it is "sp_x";
      // with nothing after EXEC it stays empty.
      const std::size_t nombre = Siguiente(primero_, fin_);
      if (nombre < fin_) sentencia.procedimiento = std::string(Texto(nombre));
      return sentencia;
    }
    // Pairing must come before Nivel, since Cierre reads pareja_.
    if (!Emparejar()) {
      sentencia.fallo = FalloTraduccion::kAnidamiento;
      return sentencia;
    }
    sentencia.clase = Clase();
    switch (sentencia.clase) {
      case ClaseSentencia::kComenzar:
        sentencia.texto = "BEGIN";
        break;
      case ClaseSentencia::kConfirmar:
        sentencia.texto = "COMMIT";
        break;
      case ClaseSentencia::kDeshacer:
        sentencia.texto = "ROLLBACK";
        break;
      default:
        // Modifications and common statements are rewritten from the root level and trimmed of
        // outer blanks.
        sentencia.texto = std::string(Recortada(Nivel(primero_, fin_, true)));
    }
    return sentencia;
  }

 private:
  std::string_view Texto(std::size_t k) const { return TextoDe(sql_, tokens_[k]); }
  TipoToken Tipo(std::size_t k) const { return tokens_[k].tipo; }
  bool Es(std::size_t k, std::string_view palabra) const {
    return EsPalabra(sql_, tokens_[k], palabra);
  }
  bool EsSimbolo(std::size_t k, std::string_view simbolo) const {
    return Tipo(k) == TipoToken::kSimbolo && Texto(k) == simbolo;
  }
  // pareja_ holds one entry per token of the range, indexed from primero_.
  std::size_t Pareja(std::size_t k) const { return pareja_[k - primero_]; }

  // The first significant token in [desde, hasta), or `hasta`.
  std::size_t PrimeroDesde(std::size_t desde, std::size_t hasta) const {
    while (desde < hasta && !EsSignificativo(tokens_[desde])) ++desde;
    return desde;
  }
  std::size_t Siguiente(std::size_t k, std::size_t hasta) const {
    return PrimeroDesde(k + 1, hasta);
  }
  // The last significant token in [desde, hasta), or kNinguno.
  std::size_t UltimoAntes(std::size_t desde, std::size_t hasta) const {
    while (hasta > desde) {
      if (EsSignificativo(tokens_[--hasta])) return hasta;
    }
    return kNinguno;
  }
  // The closing parenthesis of the group that opens at `k` when it lies
  // before `hasta`; kNinguno otherwise.
  std::size_t Cierre(std::size_t k, std::size_t hasta) const {
    // An unclosed "(" was paired with fin_, which is never before hasta, so it gives kNinguno here
    // too.
    if (k >= hasta || Tipo(k) != TipoToken::kAbreParentesis) return kNinguno;
    return Pareja(k) < hasta ? Pareja(k) : kNinguno;
  }

  // Pairs every "(" with its ")"; an unclosed one runs to the end of the
  // statement. False when the nesting is too deep to translate safely.
  bool Emparejar() {
    // Every entry starts at fin_, which is what an unclosed "(" keeps; a ")" with nothing open is
    // ignored.
    pareja_.assign(fin_ - primero_, fin_);
    std::vector<std::size_t> abiertos;
    for (std::size_t k = primero_; k < fin_; ++k) {
      if (Tipo(k) == TipoToken::kAbreParentesis) {
        abiertos.push_back(k);
        // More than 128 open at once fails the statement instead of letting Nivel recurse that
        // deep.
        if (abiertos.size() > kMaxAnidamiento) return false;
      } else if (Tipo(k) == TipoToken::kCierraParentesis && !abiertos.empty()) {
        pareja_[abiertos.back() - primero_] = k;
        abiertos.pop_back();
      }
    }
    return true;
  }

  ClaseSentencia Clase() const {
    if (EsAlgunaPalabra(sql_, tokens_[primero_], {"INSERT", "UPDATE", "DELETE"})) {
      return ClaseSentencia::kModificacion;
    }
    // BEGIN [DISTRIBUTED] TRAN[SACTION] [name], COMMIT [WORK], ...: words only.
    int palabras = 0;
    // Any significant token that is not a word, or a fifth word, makes it a common statement:
    // "BEGIN DISTRIBUTED TRANSACTION t" is kComenzar, a five-word statement is kComun.
    for (std::size_t k = primero_; k < fin_; ++k) {
      if (!EsSignificativo(tokens_[k])) continue;
      if (Tipo(k) != TipoToken::kPalabra || ++palabras > 4) return ClaseSentencia::kComun;
    }
    if (Es(primero_, "BEGIN")) return ClaseSentencia::kComenzar;
    if (Es(primero_, "COMMIT")) return ClaseSentencia::kConfirmar;
    if (Es(primero_, "ROLLBACK")) return ClaseSentencia::kDeshacer;
    return ClaseSentencia::kComun;
  }

  // One level: the statement, or the inside of a pair of parentheses. A TOP
  // of a select of this level becomes a LIMIT at the end of the level.
  std::string Nivel(std::size_t desde, std::size_t hasta, bool raiz = false) {
    Salida salida;
    std::string limite;
    // Assignments are tracked only for the statement's own UPDATE, not inside parentheses.
    const bool esUpdate = raiz && Es(primero_, "UPDATE");
    bool asignando = false;  // between SET and WHERE of an UPDATE: no comparisons
    for (std::size_t k = desde; k < hasta;) {
      if (Es(k, "SELECT")) {
        k = Seleccion(k, hasta, salida, limite);
        continue;
      }
      // asignando stays true from SET until WHERE or FROM, so a literal assigned in SET c = 'x '
      // keeps its trailing blank.
      if (esUpdate && Es(k, "SET")) asignando = true;
      if (esUpdate && EsAlgunaPalabra(sql_, tokens_[k], {"WHERE", "FROM"})) asignando = false;
      k = Elemento(k, hasta, salida, asignando);
    }
    // Example: "SELECT TOP 5 a FROM t -- x" becomes "SELECT a FROM t LIMIT 5 -- x", the LIMIT
    // going before the trailing blank and comment.
    if (!limite.empty()) salida.texto.insert(salida.finSignificativo, " LIMIT " + limite);
    return std::move(salida.texto);
  }

  void Tramo(std::size_t desde, std::size_t hasta, Salida& salida) {
    // Plain tokens only: no SELECT or TOP handling, and never in an assignment.
    for (std::size_t k = desde; k < hasta;) k = Elemento(k, hasta, salida, false);
  }

  // SELECT [DISTINCT|ALL] [TOP n] and its list; returns where the list ends.
  std::size_t Seleccion(std::size_t k, std::size_t hasta, Salida& salida, std::string& limite) {
    salida.Agregar(Texto(k));
    std::size_t i = k + 1;
    auto copiarBlancos = [&] {
      for (; i < hasta && !EsSignificativo(tokens_[i]); ++i) salida.Agregar(Texto(i), false);
    };
    copiarBlancos();
    if (i < hasta && EsAlgunaPalabra(sql_, tokens_[i], {"DISTINCT", "ALL"})) {
      salida.Agregar(Texto(i++));
      copiarBlancos();
    }
    // Only the first TOP of a level becomes its LIMIT; a later one stays as written.
    if (i < hasta && Es(i, "TOP") && limite.empty()) i = Top(i, hasta, limite);
    const std::size_t finLista = FinDeLista(i, hasta);
    std::size_t inicioItem = i;
    // Commas inside a parenthesized group are passed over by jumping to its close; each top-level
    // comma ends an item and is written back as ",".
    for (std::size_t j = i; j < finLista; ++j) {
      if (const std::size_t cierre = Cierre(j, finLista); cierre != kNinguno) {
        j = cierre;
      } else if (Tipo(j) == TipoToken::kComa) {
        Item(inicioItem, j, salida);
        salida.Agregar(",");
        inicioItem = j + 1;
      }
    }
    Item(inicioItem, finLista, salida);
    return finLista;
  }

  // TOP n or TOP (expression), not TOP ... PERCENT. Returns the position after
  // it, or `k` when it is left as written (SQLite then refuses it).
  std::size_t Top(std::size_t k, std::size_t hasta, std::string& limite) {
    // The value is the next significant token: a number is copied, a closed group is translated as
    // its own level inside parentheses.
    const std::size_t valor = Siguiente(k, hasta);
    if (valor >= hasta) return k;
    std::size_t despues = kNinguno;
    std::string texto;
    if (Tipo(valor) == TipoToken::kNumero) {
      texto = Texto(valor);
      despues = valor + 1;
    } else if (const std::size_t cierre = Cierre(valor, hasta); cierre != kNinguno) {
      texto = "(" + Nivel(valor + 1, cierre) + ")";
      despues = cierre + 1;
    }
    if (despues == kNinguno) return k;
    const std::size_t luego = PrimeroDesde(despues, hasta);
    // TOP 10 PERCENT is not a row count, so it is left as written.
    if (luego < hasta && Es(luego, "PERCENT")) return k;
    limite = std::move(texto);
    // the blanks before TOP stay and stand for those after it
    while (despues < hasta && Tipo(despues) == TipoToken::kBlanco) ++despues;
    return despues;
  }

  // The list ends at the first clause keyword outside parentheses: "SELECT a, (SELECT b FROM u)
  // FROM t" ends at the second FROM, the first lying inside a group.
  std::size_t FinDeLista(std::size_t desde, std::size_t hasta) const {
    for (std::size_t j = desde; j < hasta; ++j) {
      if (const std::size_t cierre = Cierre(j, hasta); cierre != kNinguno) {
        j = cierre;
      } else if (Tipo(j) == TipoToken::kAbreParentesis) {
        return hasta;  // unclosed: the rest belongs to it
      } else if (EsAlgunaPalabra(sql_, tokens_[j],
                                 {"FROM", "INTO", "WHERE", "GROUP", "HAVING", "ORDER", "UNION",
                                  "EXCEPT", "INTERSECT", "FOR", "OPTION"})) {
        return j;
      }
    }
    return hasta;
  }

  // A select item; "alias = expression" becomes "expression AS alias".
  void Item(std::size_t desde, std::size_t hasta, Salida& salida) {
    // alias, igual and expresion are the first three significant tokens: for "[Total] = a + b"
    // they are [Total], "=" and a, and the item is written as a + b AS "Total".
    const std::size_t alias = PrimeroDesde(desde, hasta);
    const std::size_t igual = alias < hasta ? Siguiente(alias, hasta) : hasta;
    const std::size_t expresion = igual < hasta ? Siguiente(igual, hasta) : hasta;
    if (expresion >= hasta || !PuedeSerAlias(alias) || !EsSimbolo(igual, "=")) {
      Tramo(desde, hasta, salida);
      return;
    }
    // Blanks and comments before the alias are kept, those between alias, "=" and expression are
    // dropped, and those after the expression follow the alias.
    const std::size_t ultimo = UltimoAntes(expresion, hasta);
    Tramo(desde, alias, salida);
    // Recording this "=" keeps Literal from taking it for a comparison: "x = 'a '" becomes "'a '
    // AS x" without rtrim.
    igualDeAlias_ = igual;
    Tramo(expresion, ultimo + 1, salida);
    salida.Agregar(" AS ");
    salida.Agregar(Tipo(alias) == TipoToken::kCorchetes ? ComoNombreEntreComillas(Texto(alias))
                                                        : std::string(Texto(alias)));
    Tramo(ultimo + 1, hasta, salida);
  }

  bool PuedeSerAlias(std::size_t k) const {
    switch (Tipo(k)) {
      case TipoToken::kPalabra:
        return Texto(k).front() != '@';  // "@v = x" assigns a variable
      case TipoToken::kCorchetes:
      case TipoToken::kComillas:
      case TipoToken::kCadena:
        return true;
      default:
        return false;
    }
  }

  // Translates the construct that starts at `k` into `salida`; returns the
  // position after it.
  std::size_t Elemento(std::size_t k, std::size_t hasta, Salida& salida, bool asignando) {
    switch (Tipo(k)) {
      case TipoToken::kBlanco:
      case TipoToken::kComentario:
        salida.Agregar(Texto(k), false);
        return k + 1;
      case TipoToken::kAbreParentesis: {
        const std::size_t cierre = Cierre(k, hasta);
        if (cierre == kNinguno) {  // unclosed: SQLite reports it
          // The rest of the level is taken as its inside, and no ")" is added.
          salida.Agregar("(" + Nivel(k + 1, hasta));
          return hasta;
        }
        salida.Agregar("(" + Nivel(k + 1, cierre) + ")");
        return cierre + 1;
      }
      case TipoToken::kCorchetes:
        salida.Agregar(ComoNombreEntreComillas(Texto(k)));
        return k + 1;
      case TipoToken::kCadena:
      case TipoToken::kCadenaN:
        // Both kinds go through Literal, which drops the N of N'...'.
        salida.Agregar(Literal(k, asignando));
        return k + 1;
      case TipoToken::kPalabra:
        return Palabra(k, hasta, salida);
      default:
        // Numbers, double-quoted names, commas, semicolons and symbols pass unchanged.
        salida.Agregar(Texto(k));
        return k + 1;
    }
  }

  // 'text' as SQLite takes it. SQL Server compares texts ignoring trailing
  // blanks: a compared literal with trailing blanks loses them.
  std::string Literal(std::size_t k, bool asignando) const {
    std::string_view literal = Texto(k);
    if (Tipo(k) == TipoToken::kCadenaN) literal.remove_prefix(1);
    // True when the character before the closing apostrophe is a blank; requiring size 3 or more
    // leaves out the empty ''.
    const bool blancosAlFinal = literal.size() >= 3 && literal[literal.size() - 2] == ' ';
    // The previous significant token is searched from the statement's first token, so only a
    // literal right after =, <> or != counts: WHERE c = 'x ' gives WHERE c = rtrim('x ').
    const std::size_t anterior = UltimoAntes(primero_, k);
    const bool comparado =
        anterior != kNinguno && anterior != igualDeAlias_ &&
        (EsSimbolo(anterior, "=") || EsSimbolo(anterior, "<>") || EsSimbolo(anterior, "!="));
    if (blancosAlFinal && comparado && !asignando) return "rtrim(" + std::string(literal) + ")";
    return std::string(literal);
  }

  std::size_t Palabra(std::size_t k, std::size_t hasta, Salida& salida) {
    // Each rewrite below applies only when the next significant token opens a group closed within
    // this level; otherwise the word is copied.
    const std::size_t parentesis = Siguiente(k, hasta);
    const std::size_t cierre = Cierre(parentesis, hasta);
    if (cierre != kNinguno) {
      // Example: the hints of "FROM t WITH (NOLOCK, ROWLOCK)" leave only blanks after t.
      if (Es(k, "WITH") && SoloSugerencias(parentesis + 1, cierre)) {
        salida.Agregar(" ", false);
        return cierre + 1;
      }
      if (EsAlgunaPalabra(sql_, tokens_[k], {"CONVERT", "CAST"})) {
        // When the conversion is not understood, the word falls through to the cases below and is
        // finally copied, its group then translated as usual.
        if (auto conversion = Conversion(k, parentesis + 1, cierre)) {
          salida.Agregar(*conversion);
          return cierre + 1;
        }
      }
      if (Es(k, "LEN")) {
        // LEN ignores trailing blanks, so the argument is rtrimmed before length.
        salida.Agregar("length(rtrim(" + Nivel(parentesis + 1, cierre) + "))");
        return cierre + 1;
      }
      if (Es(k, "ISNULL")) {
        // Only the name changes; returning k + 1 lets the following group be translated as usual.
        salida.Agregar("IFNULL");
        return k + 1;
      }
      if (Es(k, "SUBSTRING")) {
        salida.Agregar("substr");
        return k + 1;
      }
    }
    salida.Agregar(Texto(k));
    return k + 1;
  }

  // with(nolock), with (NOLOCK, ROWLOCK), ...
  bool SoloSugerencias(std::size_t desde, std::size_t hasta) const {
    // Blanks, comments and commas are skipped; every other token must be a hint word and at least
    // one must appear, so "WITH ()" is kept.
    bool alguna = false;
    for (std::size_t j = desde; j < hasta; ++j) {
      if (!EsSignificativo(tokens_[j]) || Tipo(j) == TipoToken::kComa) continue;
      if (!EsAlgunaPalabra(sql_, tokens_[j],
                           {"NOLOCK", "READUNCOMMITTED", "READCOMMITTED", "REPEATABLEREAD",
                            "SERIALIZABLE", "ROWLOCK", "PAGLOCK", "TABLOCK", "TABLOCKX", "UPDLOCK",
                            "HOLDLOCK", "XLOCK", "READPAST", "NOWAIT"})) {
        return false;
      }
      alguna = true;
    }
    return alguna;
  }

  // CONVERT(type, x[, style]) or CAST(x AS type), the inside being [desde,
  // hasta). Nothing when it is not well formed: SQLite then reports it.
  std::optional<std::string> Conversion(std::size_t k, std::size_t desde, std::size_t hasta) {
    Rango expresion{};
    Rango tipo{};
    std::optional<int> estilo;
    if (Es(k, "CONVERT")) {
      const std::vector<Rango> partes = PartesEntreComas(desde, hasta);
      // CONVERT(varchar(10), d, 103) gives type varchar(10), expression d and style 103; a third
      // part that is not a plain number leaves the style empty without failing.
      if (partes.size() < 2 || partes.size() > 3) return std::nullopt;
      tipo = partes[0];
      expresion = partes[1];
      if (partes.size() == 3) {
        const std::size_t valor = PrimeroDesde(partes[2].desde, partes[2].hasta);
        if (valor < partes[2].hasta && Tipo(valor) == TipoToken::kNumero) {
          estilo = Entero(Texto(valor));
        }
      }
    } else {
      // The last AS outside nested groups splits CAST: in CAST(CAST(x AS int) AS varchar) the
      // inner AS lies in a group and is skipped.
      const std::size_t as = UltimoAsDelNivel(desde, hasta);
      if (as == kNinguno) return std::nullopt;
      expresion = {desde, as};
      tipo = {as + 1, hasta};
    }
    const std::optional<TipoSqlServer> destino = LeerTipo(tipo);
    if (!destino) return std::nullopt;
    // The expression is translated as its own level before ConvertirTipo receives it.
    return ConvertirTipo(Recortada(Nivel(expresion.desde, expresion.hasta)), *destino, estilo);
  }

  std::vector<Rango> PartesEntreComas(std::size_t desde, std::size_t hasta) const {
    // Begins with one part covering the whole range; each top-level comma closes the current part,
    // so an empty range still yields one empty part.
    std::vector<Rango> partes{{desde, hasta}};
    for (std::size_t j = desde; j < hasta; ++j) {
      if (const std::size_t cierre = Cierre(j, hasta); cierre != kNinguno) {
        j = cierre;
      } else if (Tipo(j) == TipoToken::kComa) {
        partes.back().hasta = j;
        partes.push_back({j + 1, hasta});
      }
    }
    return partes;
  }

  std::size_t UltimoAsDelNivel(std::size_t desde, std::size_t hasta) const {
    std::size_t as = kNinguno;
    for (std::size_t j = desde; j < hasta; ++j) {
      if (const std::size_t cierre = Cierre(j, hasta); cierre != kNinguno) {
        j = cierre;
      } else if (Es(j, "AS")) {
        as = j;
      }
    }
    return as;
  }

  // name, name(n), name(p, s), name(MAX); a [bracketed] name too.
  std::optional<TipoSqlServer> LeerTipo(Rango rango) const {
    // Example: decimal(18, 4) gives name decimal, longitud 18 and escala 4; varchar(MAX) sets
    // longitudMaxima. Each part must be a single token, and at most two parts are taken.
    const std::size_t nombre = PrimeroDesde(rango.desde, rango.hasta);
    if (nombre >= rango.hasta) return std::nullopt;
    TipoSqlServer tipo;
    if (Tipo(nombre) == TipoToken::kPalabra) {
      tipo.nombre = Texto(nombre);
    } else if (Tipo(nombre) == TipoToken::kCorchetes) {
      tipo.nombre = Texto(nombre).substr(1, Texto(nombre).size() - 2);
    } else {
      return std::nullopt;
    }
    std::size_t resto = Siguiente(nombre, rango.hasta);
    if (const std::size_t cierre = Cierre(resto, rango.hasta); cierre != kNinguno) {
      const std::vector<Rango> partes = PartesEntreComas(resto + 1, cierre);
      if (partes.size() > 2) return std::nullopt;
      for (std::size_t i = 0; i < partes.size(); ++i) {
        const std::size_t valor = PrimeroDesde(partes[i].desde, partes[i].hasta);
        if (valor >= partes[i].hasta || Siguiente(valor, partes[i].hasta) < partes[i].hasta) {
          return std::nullopt;
        }
        std::optional<int> numero;
        if (Es(valor, "MAX")) {
          tipo.longitudMaxima = true;
        } else if (Tipo(valor) == TipoToken::kNumero) {
          numero = Entero(Texto(valor));
        } else {
          return std::nullopt;
        }
        (i == 0 ? tipo.longitud : tipo.escala) = numero;
      }
      resto = Siguiente(cierre, rango.hasta);
    }
    if (resto < rango.hasta) return std::nullopt;  // something else follows the type
    return tipo;
  }

  std::string_view sql_;
  // A reference: the token vector must outlive the Traductor, which TraducirSentencia builds for
  // one call only.
  const std::vector<Token>& tokens_;
  std::size_t primero_;
  std::size_t fin_;
  std::vector<std::size_t> pareja_;
  // Set by Item and kept until the next alias; read by Literal.
  std::size_t igualDeAlias_ = kNinguno;  // the "=" of the select item being written
};

}  // namespace

std::vector<SentenciaSqlite> TraducirLote(std::string_view lote) {
  std::vector<SentenciaSqlite> sentencias;
  LectorLote lector(lote);
  // Statements come in the order LectorLote reads them, each moved into the vector.
  for (SentenciaSqlite sentencia; lector.Siguiente(sentencia);) {
    sentencias.push_back(std::move(sentencia));
  }
  return sentencias;
}

SentenciaSqlite TraducirSentencia(std::string_view sql, const std::vector<Token>& tokens,
                                  RangoSentencia rango) {
  // A fresh Traductor for each statement, so pareja_ and igualDeAlias_ never carry over.
  return Traductor(sql, tokens, rango).Traducir();
}

}  // namespace tolvane

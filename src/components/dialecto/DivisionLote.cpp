#include "components/dialecto/DivisionLote.h"

namespace tolvane {
namespace {

bool EsInicioDeSentencia(std::string_view sql, const Token& token) {
  return EsAlgunaPalabra(
      sql, token,
      {"INSERT", "UPDATE", "DELETE", "SELECT", "BEGIN", "COMMIT", "ROLLBACK", "EXEC", "EXECUTE",
       "CREATE", "DROP", "ALTER", "TRUNCATE", "GRANT", "REVOKE", "DENY", "USE", "DECLARE"});
}

// After these words a statement keyword is part of the same statement:
// "AS SELECT", "INSTEAD OF INSERT", "ON DELETE", "FOR UPDATE", "UNION SELECT",
// "GRANT SELECT", "WITH GRANT OPTION", "ON CONFLICT DO UPDATE", ...
bool LlevaPalabraClave(std::string_view sql, const Token& token) {
  return EsAlgunaPalabra(
      sql, token,
      {"AS", "ON", "OF", "AFTER", "BEFORE", "FOR", "OR", "DO", "CONFLICT", "WITH", "GRANT",
       "REVOKE", "DENY", "UNION", "ALL", "EXCEPT", "INTERSECT"});
}

// One statement being read.
struct Actual {
  std::size_t primero = 0;
  std::size_t ultimo = 0;
  const Token* anterior = nullptr;  // last significant token; null while empty
  bool esAlter = false;
  bool esDisparador = false;  // CREATE ... TRIGGER: BEGIN opens its body
  bool esperaFuente = false;  // INSERT before its VALUES / SELECT / EXEC
  bool esperaVerbo = false;   // WITH before its SELECT / INSERT / UPDATE / DELETE
  int profundidad = 0;
  int bloques = 0;  // open trigger bodies
  int casos = 0;    // open CASE expressions
};

class Divisor {
 public:
  Divisor(std::string_view sql, const std::vector<Token>& tokens) : sql_(sql), tokens_(tokens) {}

  std::vector<RangoSentencia> Dividir() {
    for (std::size_t k = 0; k < tokens_.size(); ++k) {
      const Token& token = tokens_[k];
      if (!EsSignificativo(token)) continue;
      if (token.tipo == TipoToken::kPuntoYComa && actual_.bloques == 0) {
        Cerrar();
        continue;
      }
      if (actual_.anterior != nullptr && EsInicioDeSentencia(sql_, token) &&
          actual_.profundidad == 0 && actual_.bloques == 0 && !Continua(k)) {
        Cerrar();
      }
      if (actual_.anterior == nullptr) Empezar(k);
      Avanzar(k);
    }
    // An unclosed comment swallows the rest of the batch: it stays with the
    // last statement (or stands alone), so that the statement fails.
    if (!tokens_.empty() && tokens_.back().sinCerrar &&
        tokens_.back().tipo == TipoToken::kComentario) {
      if (actual_.anterior == nullptr) actual_.primero = tokens_.size() - 1;
      actual_.ultimo = tokens_.size() - 1;
      actual_.anterior = &tokens_.back();
    }
    Cerrar();
    return std::move(rangos_);
  }

 private:
  void Empezar(std::size_t k) {
    actual_.primero = k;
    actual_.esAlter = EsPalabra(sql_, tokens_[k], "ALTER");
    actual_.esperaFuente = EsPalabra(sql_, tokens_[k], "INSERT");
    actual_.esperaVerbo = EsPalabra(sql_, tokens_[k], "WITH");
  }

  void Avanzar(std::size_t k) {
    const Token& token = tokens_[k];
    Actual& a = actual_;
    if (token.tipo == TipoToken::kAbreParentesis) ++a.profundidad;
    if (token.tipo == TipoToken::kCierraParentesis && a.profundidad > 0) --a.profundidad;
    if (token.tipo == TipoToken::kPalabra) {
      if (EsPalabra(sql_, token, "CASE")) {
        ++a.casos;
      } else if (EsPalabra(sql_, token, "END")) {
        if (a.casos > 0) {
          --a.casos;
        } else if (a.bloques > 0) {
          --a.bloques;
        }
      } else if (EsPalabra(sql_, token, "TRIGGER") &&
                 EsPalabra(sql_, tokens_[a.primero], "CREATE")) {
        a.esDisparador = true;
      } else if (EsPalabra(sql_, token, "BEGIN") && a.esDisparador && a.profundidad == 0) {
        ++a.bloques;
      }
      if (a.profundidad == 0) {
        if (EsAlgunaPalabra(sql_, token, {"VALUES", "SELECT", "EXEC", "EXECUTE", "DEFAULT"})) {
          a.esperaFuente = false;
        }
        if (k != a.primero &&
            EsAlgunaPalabra(sql_, token, {"SELECT", "INSERT", "UPDATE", "DELETE"})) {
          a.esperaVerbo = false;
        }
      }
    }
    a.ultimo = k;
    a.anterior = &token;
  }

  // Whether the statement keyword at `k` belongs to the current statement.
  bool Continua(std::size_t k) const {
    const Token& token = tokens_[k];
    const Token& anterior = *actual_.anterior;
    if (anterior.tipo == TipoToken::kComa) return true;
    if (anterior.tipo == TipoToken::kSimbolo && TextoDe(sql_, anterior) == ".") return true;
    if (LlevaPalabraClave(sql_, anterior)) return true;
    if (actual_.esperaFuente && EsAlgunaPalabra(sql_, token, {"SELECT", "EXEC", "EXECUTE"}))
      return true;
    if (actual_.esperaVerbo &&
        EsAlgunaPalabra(sql_, token, {"SELECT", "INSERT", "UPDATE", "DELETE"})) {
      return true;
    }
    if (actual_.esDisparador && EsPalabra(sql_, token, "BEGIN")) return true;
    // ALTER TABLE t DROP COLUMN c / ALTER COLUMN c ...
    if (actual_.esAlter && EsAlgunaPalabra(sql_, token, {"ALTER", "DROP"})) {
      const Token* siguiente = SiguienteSignificativo(k);
      return siguiente != nullptr && EsAlgunaPalabra(sql_, *siguiente, {"COLUMN", "CONSTRAINT"});
    }
    return false;
  }

  const Token* SiguienteSignificativo(std::size_t k) const {
    for (std::size_t j = k + 1; j < tokens_.size(); ++j) {
      if (EsSignificativo(tokens_[j])) return &tokens_[j];
    }
    return nullptr;
  }

  void Cerrar() {
    if (actual_.anterior != nullptr) rangos_.push_back({actual_.primero, actual_.ultimo + 1});
    actual_ = Actual{};
  }

  std::string_view sql_;
  const std::vector<Token>& tokens_;
  Actual actual_;
  std::vector<RangoSentencia> rangos_;
};

}  // namespace

std::vector<RangoSentencia> DividirTokens(std::string_view sql, const std::vector<Token>& tokens) {
  return Divisor(sql, tokens).Dividir();
}

std::vector<std::string_view> DividirLote(std::string_view lote) {
  const std::vector<Token> tokens = Tokenizar(lote);
  std::vector<std::string_view> sentencias;
  for (const RangoSentencia& rango : DividirTokens(lote, tokens)) {
    const std::size_t inicio = tokens[rango.primero].inicio;
    sentencias.push_back(lote.substr(inicio, tokens[rango.fin - 1].fin - inicio));
  }
  return sentencias;
}

}  // namespace tolvane

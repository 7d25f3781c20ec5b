#include "components/sqlite/TrazaSqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "components/conexion/TrazaSql.h"
#include "components/dialecto/TokensSql.h"
#include "components/sqlite/ValoresSqlite.h"

namespace tolvane {
namespace {

std::string_view NombreDeBase(sqlite3* base) {
  const char* archivo = sqlite3_db_filename(base, "main");
  return archivo == nullptr || *archivo == '\0' ? std::string_view(":memory:") : archivo;
}

// `sql` with each parameter marker (outside literals, names and comments)
// replaced by the literal of its value. As SQLite numbers them: "?NNN" is
// parameter NNN, a bare "?" the one after the largest number used so far.
std::string ConValores(std::string_view sql, std::span<const Valor> parametros) {
  std::string texto;
  const std::vector<Token> tokens = Tokenizar(sql);
  std::size_t mayor = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string_view pieza = TextoDe(sql, tokens[i]);
    if (tokens[i].tipo != TipoToken::kSimbolo || pieza != "?") {
      texto += pieza;
      continue;
    }
    std::size_t numero = mayor + 1;
    const bool numerado = i + 1 < tokens.size() && tokens[i + 1].tipo == TipoToken::kNumero &&
                          tokens[i + 1].inicio == tokens[i].fin;
    if (numerado) {
      const std::string_view digitos = TextoDe(sql, tokens[i + 1]);
      numero = 0;
      for (const char c : digitos) {
        if (c < '0' || c > '9' || numero > parametros.size()) {
          numero = 0;
          break;
        }
        numero = numero * 10 + static_cast<std::size_t>(c - '0');
      }
    }
    mayor = std::max(mayor, numero);
    if (numero == 0 || numero > parametros.size()) {
      texto += pieza;  // a marker without a value stays as it was sent
      continue;
    }
    texto += LiteralSqlite(parametros[numero - 1]);
    if (numerado) ++i;
  }
  return texto;
}

}  // namespace

void TrazarEnSqlite(TrazaSql* traza, sqlite3* base, std::string_view sql) {
  if (traza != nullptr && traza->Activa()) traza->Trazar(NombreDeBase(base), sql);
}

void TrazarEnSqlite(TrazaSql* traza, sqlite3_stmt* sentencia, std::span<const Valor> parametros) {
  if (traza == nullptr || !traza->Activa()) return;
  const char* sql = sqlite3_sql(sentencia);
  traza->Trazar(NombreDeBase(sqlite3_db_handle(sentencia)),
                ConValores(sql == nullptr ? "" : sql, parametros));
}

}  // namespace tolvane

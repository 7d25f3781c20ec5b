#include "components/sqlite/TrazaSqlite.h"

#include <sqlite3.h>

#include <string>

#include "components/conexion/TrazaSql.h"
#include "components/dialecto/TokensSql.h"
#include "components/sqlite/ValoresSqlite.h"

namespace tolvane {
namespace {

std::string_view NombreDeBase(sqlite3* base) {
  const char* archivo = sqlite3_db_filename(base, "main");
  return archivo == nullptr || *archivo == '\0' ? std::string_view(":memory:") : archivo;
}

// `sql` with each "?" marker (outside literals, names and comments) replaced
// by the literal of its value.
std::string ConValores(std::string_view sql, std::span<const Valor> parametros) {
  std::string texto;
  std::size_t siguiente = 0;
  for (const Token& token : Tokenizar(sql)) {
    const std::string_view pieza = TextoDe(sql, token);
    if (token.tipo == TipoToken::kSimbolo && pieza == "?" && siguiente < parametros.size()) {
      texto += LiteralSqlite(parametros[siguiente++]);
    } else {
      texto += pieza;
    }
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

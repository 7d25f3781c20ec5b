/*
 * Fuzz target for translating a SQL Server batch to SQLite: on any bytes it checks that the tokens
 * cover the batch one after another, that each split statement lies inside the batch, and that
 * each translated statement leaves no literal, name or comment open, aborting through Exigir
 * otherwise.
 */
#include <string_view>

#include "ObjetivosFuzz.h"
#include "components/dialecto/DivisionLote.h"
#include "components/dialecto/TokensSql.h"
#include "components/dialecto/TraduccionSqlite.h"
#include "objetivos/Exigir.h"

namespace tolvane::fuzz {

int TraduccionSql(const std::uint8_t* datos, std::size_t largo) {
  const std::string_view lote(reinterpret_cast<const char*>(datos), largo);

  std::size_t posicion = 0;
  for (const Token& token : Tokenizar(lote)) {
    Exigir(token.inicio == posicion && token.fin > token.inicio && token.fin <= lote.size(),
           "los tokens cubren el texto entero, uno tras otro");
    posicion = token.fin;
  }
  // For an empty batch this holds only when Tokenizar yields no tokens, leaving posicion at 0.
  Exigir(posicion == lote.size(), "los tokens llegan al final del texto");

  for (const std::string_view sentencia : DividirLote(lote)) {
    Exigir(sentencia.data() >= lote.data() &&
               sentencia.data() + sentencia.size() <= lote.data() + lote.size(),
           "cada sentencia es un trozo del lote");
  }

  for (const SentenciaSqlite& sentencia : TraducirLote(lote)) {
    if (sentencia.fallo != FalloTraduccion::kNinguno) {
      // A statement that fails translation must carry no text at all.
      Exigir(sentencia.texto.empty(), "una sentencia que no se traduce no se envía");
      continue;
    }
    // A literal, name or comment left open would swallow what follows it.
    for (const Token& token : Tokenizar(sentencia.texto)) {
      Exigir(!token.sinCerrar, "la traducción no deja nada sin cerrar");
    }
  }
  return 0;
}

}  // namespace tolvane::fuzz

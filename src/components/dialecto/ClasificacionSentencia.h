#pragma once

#include <string>
#include <string_view>

#include "components/dialecto/SentenciasPermitidas.h"

namespace tolvane {

// What a statement of a received transfer file is, as far as the import must
// know before it applies anything.
struct Clasificacion {
  bool permitida = false;
  // Its first word in upper case ("INSERT", "ATTACH", "PRAGMA") and the table
  // an INSERT, UPDATE or DELETE names, each cut to 40 characters.
  std::string verbo;
  std::string tabla;
  std::string motivo;  // why it is refused; empty when it is allowed
};

// Reads `sql` once with the project's tokenizer, holding no token list, and
// allows only the plain forms of a verb and table of `permitidas`, with
// literal values (texts, numbers, NULL) and nothing after them:
//   INSERT [INTO] table [(col, ...)] VALUES (literal, ...)
//   UPDATE table SET col = literal, ... [WHERE condition]
//   DELETE [FROM] table [WHERE condition]
// an optional ";" at the end, comments anywhere. A condition compares columns
// with literals (= <> != < > <= >=, IS [NOT] NULL, [NOT] IN (...), [NOT]
// LIKE, [NOT] BETWEEN ... AND ...) joined by AND, OR, NOT and parentheses.
// Everything else is refused: other verbs (DDL, ATTACH, PRAGMA, VACUUM,
// transaction control, EXEC, SELECT), other tables, qualified table names,
// sub-queries, function calls, several statements, texts or comments left
// open.
Clasificacion ClasificarSentencia(std::string_view sql, const SentenciasPermitidas& permitidas);

}  // namespace tolvane

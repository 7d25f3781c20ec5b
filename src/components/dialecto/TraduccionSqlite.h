#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "components/dialecto/DivisionLote.h"
#include "components/dialecto/TokensSql.h"

namespace tolvane {

// What the SQLite backend must do with a translated statement.
enum class ClaseSentencia {
  kComun,
  kModificacion,  // INSERT, UPDATE or DELETE: it changes rows
  kComenzar,      // BEGIN TRAN[SACTION]
  kConfirmar,     // COMMIT TRAN[SACTION]
  kDeshacer,      // ROLLBACK TRAN[SACTION]
};

// Why a statement cannot run on SQLite at all.
enum class FalloTraduccion {
  kNinguno,
  kTextoSinCerrar,       // a literal or a quoted name without its closing quote
  kComentarioSinCerrar,  // "/*" without "*/"
  kAnidamiento,          // parentheses nested deeper than any statement needs
  kProcedimiento,        // EXEC: SQLite has no stored procedures
};

struct SentenciaSqlite {
  std::string original;  // as the batch holds it, for error messages
  std::string texto;     // in SQLite's dialect; empty when `fallo` is set
  ClaseSentencia clase = ClaseSentencia::kComun;
  FalloTraduccion fallo = FalloTraduccion::kNinguno;
  std::string procedimiento = {};  // the procedure an EXEC names
  // For a plain INSERT (InsercionSimple): where its VALUES list begins in
  // `texto`; npos for any other statement.
  std::size_t valores = std::string::npos;
};

// Splits a SQL Server batch into statements (see DividirTokens) and writes
// each in SQLite's dialect:
//   with(nolock) and other table hints      removed
//   SELECT TOP n ...                          SELECT ... LIMIT n (subqueries too)
//   select item  alias = expression           expression AS alias
//   CONVERT(type, x[, style]), CAST(x AS t)   SQLite's conversions (ConvertirTipo)
//   ISNULL( substring( LEN(x)                 IFNULL( substr( length(rtrim(x))
//   N'...'                                    '...'
//   [name]                                    "name"
//   BEGIN/COMMIT/ROLLBACK TRAN[SACTION] [n]   BEGIN/COMMIT/ROLLBACK
//   x = 'text  ' (a comparison)               x = rtrim('text  '): SQL Server
//                                             ignores trailing blanks there
// Text inside literals, quoted names and comments is never changed. Linear in
// the length of the batch. LectorLote gives the same statements one at a time.
std::vector<SentenciaSqlite> TraducirLote(std::string_view lote);

// The statement `rango` of the tokens of `sql`, translated as above.
SentenciaSqlite TraducirSentencia(std::string_view sql, const std::vector<Token>& tokens,
                                  RangoSentencia rango);

}  // namespace tolvane

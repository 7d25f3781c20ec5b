#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/FechaHora.h"
#include "components/conexion/Enlace.h"

namespace tolvane {

// One column of a statement to build: its name and its value exactly as it
// must stand in the SQL text (already a literal).
struct CampoValor {
  std::string Campo;
  std::string Valor;
};

// Adds a column to `lista` (as its only element when `primero`). The value
// loses its apostrophes, in the caller's variable too, and becomes a literal
// through Enlace::FormatearValor; "NULL" in any case becomes Null.
void AgregarCampo(std::vector<CampoValor>& lista, std::string_view campo, std::string& valor,
                  std::string_view delimitador, bool primero);
// Appends "INSERT INTO tabla (a,b) VALUES (x,y)" or "UPDATE tabla SET a = x,b = y condicion"
// to `script`. An UPDATE condition without the word WHERE gets " WHERE " in
// front, in the caller's variable too. Unless `conservarCampos`, `campos` is
// reset to a single empty element afterwards.
void ArmarSentencia(std::vector<CampoValor>& campos, std::vector<std::string>& script,
                    std::string_view tabla, bool esUpdate, std::string& condicion,
                    bool conservarCampos);
// "campo=v0 OR campo=v1 ..." (with the given operator, connector and
// delimiter); never fails: anything wrong gives "1=1".
std::string CondicionLista(std::string_view campo, std::string_view operador,
                           const std::vector<std::string>& valores, std::string_view conector,
                           std::string_view delimitador, bool incluirNulos, bool omitirVacios);
// On an Oracle connection `enlace`: the "top n *" row limit as "WHERE ROWNUM <= n" and
// the function name "LEN" as "LENGTH". Anything else comes back unchanged.
// Raises error 5 for a "top " statement without "*" after the "top".
std::string AdaptarSQL(const Enlace& enlace, std::string_view sql);
// The host of "prefix/host:port".
std::string NombreServidor(std::string_view texto);
// The patterns with which timestamps are written into SQL text:
// "dd/mm/yy hh:mm", "dd/mm/yy" and "hh:mm".
std::string FormatoFechaHora();
std::string FormatoFecha();
std::string FormatoHora();

// `fecha` written with one of the patterns above, read the way the suite's
// Format function reads them: d, m, y, h, n, s in either case; "m" right
// after an hour or right before seconds is minutes, otherwise the month;
// "/" and ":" are `regional`'s date and time separators.
std::string FormatearFecha(const ConfiguracionRegional& regional, const FechaHora& fecha,
                           std::string_view patron);

}  // namespace tolvane

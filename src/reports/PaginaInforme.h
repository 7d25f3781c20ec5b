#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Trampa.h"
#include "base/Valor.h"
#include "components/conexion/Recordset.h"
#include "sesion/Sesion.h"

namespace tolvane {

// The row of a report being built: each cell is one step of the page's
// error trap, so a cell that fails and is skipped by the operator leaves the
// others in place.
class FilaInforme {
 public:
  // `regional`: the run's settings for the values' texts.
  FilaInforme(Recordset& rs, Trampa& paso, const ConfiguracionRegional& regional)
      : rs_(rs), paso_(paso), regional_(regional) {}

  Recordset& rs() { return rs_; }
  const ConfiguracionRegional& regional() const { return regional_; }
  // Appends what `celda` returns, unless it raised a run-time error.
  void Celda(const std::function<std::string()>& celda);
  void Texto(std::string_view texto) { texto_ += texto; }
  const std::string& Resultado() const { return texto_; }

 private:
  Recordset& rs_;
  Trampa& paso_;
  const ConfiguracionRegional& regional_;
  std::string texto_;
};

// The text of a column value in a page cell: empty for Null, otherwise the
// value's text under the regional settings, as HTML text.
std::string TextoCelda(const ConfiguracionRegional& regional, const Valor& valor);
// The same for a value inside an unquoted link target.
std::string TextoEnlace(const ConfiguracionRegional& regional, const Valor& valor);

// What a report puts into the shared page frame.
struct ContenidoPagina {
  // The page head (the report's getCabeceraHTML).
  std::function<std::string()> cabecera;
  std::vector<std::string_view> titulosColumnas;
  std::string sql;
  // Builds one row's cells from the current row.
  std::function<void(FilaInforme&)> fila;
  // Lets the calling window process its messages before each row.
  bool procesarEventos = false;
  std::string_view cierre;
};

// Writes a report page: head, title banner (`titulo` as HTML text), table
// start, caption row, one table row per row of `contenido.sql` run through
// the session's main connection, "</TABLE>" when there were rows, and the
// closing line.
//
// Every run-time error is handled the same way: the page file is closed
// (keeping what was written), the error goes to MostrarError (the suite's
// Utiles.MostrarError) under the routine name "Generar", and the answer
// decides: Retry (4) runs the failed step again, Ignore (5) goes on with the
// next step, anything else returns. With the file closed, later writes fail and are reported too.
void EscribirPagina(Sesion& sesion, const Valor& nombreArchivo, const Valor& titulo,
                    const ContenidoPagina& contenido);

}  // namespace tolvane

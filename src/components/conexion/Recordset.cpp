/*
 * Implements Campo and Recordset: a forward-only reader over a Motor's Cursor that holds the
 * current row in fila_ and tracks Bof/Eof, and that turns edits of updatable opens into INSERT or
 * UPDATE statements run through the same Motor. Open runs the query and reads the first row
 * through Avanzar, MoveNext reads on, and MoveFirst runs the saved sql_ and parametros_ again.
 * Assignments through Campo reach Asignar, which marks modificados_. Update builds SQL from the
 * marked columns and, for a changed row, a WHERE clause that matches original_. edicion_ moves to
 * kAgregando on AddNew and to kModificando on the first Asignar; Avanzar and Update set it back to
 * kNinguna, whether they succeed or fail.
 */
#include "components/conexion/Recordset.h"

#include <cctype>

#include "base/ErrorEjecucion.h"
#include "base/Texto.h"

namespace tolvane {
namespace {

constexpr std::int32_t kNoSePermite = 3251;  // operation not supported by this recordset
constexpr std::int32_t kFilaNoEncontrada = -2147217864;  // 0x80040E38: row cannot be located

// Characters that may continue a table name, quotes and brackets included, so that "[dbo].Tabla"
// is taken whole. They also mark word boundaries around FROM.
bool EsDeIdentificador(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '[' ||
         c == ']' || c == '"' || c == '$' || c == '#';
}

// The table an updatable recordset writes to: the first name after FROM,
// outside string literals.
std::string TablaDeConsulta(std::string_view sql) {
  // Scans for the keyword while skipping quoted literals, where '' is an escaped quote. Example:
  // in "SELECT 'from x' FROM T" the literal is skipped and "T" is returned.
  std::size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    if (c == '\'') {
      for (++i; i < sql.size(); ++i) {
        if (sql[i] == '\'') {
          if (i + 1 < sql.size() && sql[i + 1] == '\'') {
            ++i;
          } else {
            break;
          }
        }
      }
      // Steps past the closing quote; with an unclosed literal it steps past the end and the loop
      // ends.
      ++i;
      continue;
    }
    const bool inicioPalabra = i == 0 || !EsDeIdentificador(sql[i - 1]);
    // FROM must stand as a word of its own, so "fromage" or "x_from" never match.
    if (inicioPalabra && i + 4 <= sql.size() && IgualesSinMayusculas(sql.substr(i, 4), "from") &&
        (i + 4 == sql.size() || !EsDeIdentificador(sql[i + 4]))) {
      std::size_t inicio = i + 4;
      while (inicio < sql.size() && std::isspace(static_cast<unsigned char>(sql[inicio]))) ++inicio;
      std::size_t fin = inicio;
      while (fin < sql.size() && EsDeIdentificador(sql[fin])) ++fin;
      // When no identifier follows (as in "FROM (SELECT ..."), this is empty and Update refuses.
      return std::string(sql.substr(inicio, fin - inicio));
    }
    ++i;
  }
  return {};
}

// A delimited identifier, so column names with spaces or reserved words work in the generated SQL.
std::string Identificador(const std::string& nombre) {
  return '"' + nombre + '"';
}

}  // namespace

// Reads the recordset's current row directly; at() throws std::out_of_range for a bad index, and
// no BOF/EOF check is made, unlike Dato.
const Valor& Campo::Value() const {
  return rs_->fila_.at(indice_);
}

// Asignar checks that the recordset is updatable and that there is a current row.
Campo& Campo::operator=(Valor valor) {
  rs_->Asignar(indice_, std::move(valor));
  return *this;
}

void Recordset::Open(std::shared_ptr<Motor> motor, std::string_view sql, bool actualizable,
                     std::span<const tolvane::Valor> parametros) {
  // Closing first leaves the recordset closed if Consultar throws.
  Close();
  cursor_ = motor->Consultar(sql, parametros);
  motor_ = std::move(motor);
  sql_ = sql;
  parametros_.assign(parametros.begin(), parametros.end());
  actualizable_ = actualizable;
  columnas_ = cursor_->Columnas();
  abierto_ = true;
  posicion_ = 0;
  Avanzar();
  // Both flags become true on an empty result and both false otherwise; posicion_ is then 1.
  bof_ = eof_;
}

void Recordset::Close() noexcept {
  cursor_.reset();
  motor_.reset();
  columnas_.clear();
  fila_.clear();
  siguiente_.clear();
  original_.clear();
  parametros_.clear();
  modificados_.clear();
  abierto_ = false;
  bof_ = eof_ = true;
  posicion_ = 0;
  edicion_ = Edicion::kNinguna;
}

void Recordset::ExigirAbierto() const {
  if (!abierto_) {
    throw ErrorEjecucion(nro_error::kObjetoCerrado,
                         "No se permite realizar esta operación si el objeto está cerrado");
  }
}

void Recordset::ExigirFilaActual() const {
  ExigirAbierto();
  // During AddNew the new row is writable even at EOF, for example after AddNew on an empty
  // result.
  if (edicion_ != Edicion::kAgregando && (bof_ || eof_)) {
    throw ErrorEjecucion(nro_error::kBofOEof, "BOF o EOF es True, o el actual registro se eliminó");
  }
}

bool Recordset::Bof() const {
  ExigirAbierto();
  return bof_;
}

bool Recordset::Eof() const {
  ExigirAbierto();
  return eof_;
}

// Reads into siguiente_ and swaps, so both vectors keep their capacity from row to row. At the
// end, fila_ is still sized to the columns, so indices stay valid.
void Recordset::Avanzar() {
  if (cursor_ && cursor_->Siguiente(siguiente_)) {
    fila_.swap(siguiente_);
    ++posicion_;
    eof_ = false;
  } else {
    fila_.assign(columnas_.size(), tolvane::Valor());
    eof_ = true;
  }
  // Only a row that may be changed needs what it was.
  if (actualizable_) original_ = fila_;
  // Any pending edit is dropped unsaved.
  modificados_.assign(columnas_.size(), false);
  edicion_ = Edicion::kNinguna;
}

void Recordset::MoveNext() {
  ExigirAbierto();
  if (eof_) {
    throw ErrorEjecucion(nro_error::kBofOEof, "BOF o EOF es True, o el actual registro se eliminó");
  }
  bof_ = false;
  Avanzar();
}

void Recordset::MoveFirst() {
  ExigirAbierto();
  // Still on the first row (1) or on an empty result (0) with no pending edit: no second query is
  // needed. A pending AddNew forces the query to run again, which discards it.
  if (posicion_ <= 1 && edicion_ == Edicion::kNinguna) {
    bof_ = eof_;
    return;
  }
  // Forward-only: going back means asking again.
  const std::vector<tolvane::Valor> parametros = parametros_;
  Open(motor_, std::string(sql_), actualizable_, parametros);
}

std::size_t Recordset::Indice(std::string_view nombre) const {
  ExigirAbierto();
  // Linear and case-insensitive; with duplicate names the first one wins.
  for (std::size_t i = 0; i < columnas_.size(); ++i) {
    if (IgualesSinMayusculas(columnas_[i], nombre)) return i;
  }
  throw ErrorEjecucion(nro_error::kElementoNoEncontrado,
                       "No se encontró el elemento en la colección: " + std::string(nombre));
}

Campo Recordset::Fields(std::string_view nombre) {
  const std::size_t indice = Indice(nombre);
  // Campo keeps a raw pointer to this recordset, so it must not be used after the recordset moves
  // or dies.
  return Campo(this, indice, columnas_[indice]);
}

const Valor& Recordset::Dato(std::string_view nombre) const {
  return Dato(Indice(nombre));
}

const Valor& Recordset::Dato(std::size_t indice) const {
  ExigirFilaActual();
  if (indice >= fila_.size()) {
    throw ErrorEjecucion(nro_error::kElementoNoEncontrado,
                         "No se encontró el elemento en la colección: " + std::to_string(indice));
  }
  return fila_[indice];
}

// The read-only check comes first, so a read-only recordset at EOF reports read-only. indice comes
// from Indice through Fields.
void Recordset::Asignar(std::size_t indice, tolvane::Valor valor) {
  if (!actualizable_) {
    throw ErrorEjecucion(kNoSePermite, "El conjunto de registros es de solo lectura");
  }
  ExigirFilaActual();
  // The first assignment on a row that was read starts an edit; during AddNew the state stays
  // kAgregando.
  if (edicion_ == Edicion::kNinguna) edicion_ = Edicion::kModificando;
  fila_[indice] = std::move(valor);
  modificados_[indice] = true;
}

void Recordset::AddNew() {
  ExigirAbierto();
  if (!actualizable_) {
    throw ErrorEjecucion(kNoSePermite, "El conjunto de registros es de solo lectura");
  }
  // original_ still holds the row that was read; Avanzar fills with Valor() but this fills with
  // Valor::Nulo().
  fila_.assign(columnas_.size(), tolvane::Valor::Nulo());
  modificados_.assign(columnas_.size(), false);
  edicion_ = Edicion::kAgregando;
}

void Recordset::Update() {
  ExigirAbierto();
  // With no pending edit, no statement is sent.
  if (edicion_ == Edicion::kNinguna) return;
  const std::string tabla = TablaDeConsulta(sql_);
  if (tabla.empty()) {
    throw ErrorEjecucion(kNoSePermite, "No se puede actualizar: la consulta no nombra una tabla");
  }
  std::vector<tolvane::Valor> parametros;
  std::string sql;
  if (edicion_ == Edicion::kAgregando) {
    std::string columnas;
    std::string marcas;
    // Only assigned columns are inserted. Example: columns (Id, Nombre, Alta) with only Nombre
    // assigned gives INSERT INTO T ("Nombre") VALUES (?) with one parameter.
    for (std::size_t i = 0; i < columnas_.size(); ++i) {
      if (!modificados_[i]) continue;
      if (!columnas.empty()) {
        columnas += ',';
        marcas += ',';
      }
      columnas += Identificador(columnas_[i]);
      marcas += '?';
      parametros.push_back(fila_[i]);
    }
    // A row with nothing assigned still inserts, with the table's defaults.
    sql = columnas.empty() ? "INSERT INTO " + tabla + " DEFAULT VALUES"
                           : "INSERT INTO " + tabla + " (" + columnas + ") VALUES (" + marcas + ")";
  } else {
    std::string asignaciones;
    for (std::size_t i = 0; i < columnas_.size(); ++i) {
      if (!modificados_[i]) continue;
      if (!asignaciones.empty()) asignaciones += ',';
      asignaciones += Identificador(columnas_[i]) + "=?";
      parametros.push_back(fila_[i]);
    }
    // Optimistic: the row is found by the values it had when it was read.
    std::string condicion;
    // Every column goes into the WHERE clause; NULL uses IS NULL and takes no parameter. Example:
    // Id 7, Nombre changed from A to B gives SET "Nombre"=? WHERE "Id"=? AND "Nombre"=? with the
    // parameters B, 7, A. SET values come first, matching the order of the "?" markers.
    for (std::size_t i = 0; i < columnas_.size(); ++i) {
      if (!condicion.empty()) condicion += " AND ";
      if (original_[i].EsNulo()) {
        condicion += Identificador(columnas_[i]) + " IS NULL";
      } else {
        condicion += Identificador(columnas_[i]) + "=?";
        parametros.push_back(original_[i]);
      }
    }
    sql = "UPDATE " + tabla + " SET " + asignaciones + " WHERE " + condicion;
  }
  try {
    const long cambiadas = motor_->EjecutarSentencia(sql, parametros);
    // Zero rows changed means the values that were read no longer match the stored row.
    if (edicion_ == Edicion::kModificando && cambiadas == 0) {
      throw ErrorEjecucion(kFilaNoEncontrada,
                           "No se encuentra la fila para actualizar: otro la cambió o la borró");
    }
  } catch (const ErrorEjecucion&) {
    // A failed change brings back the values that were read; a failed AddNew keeps the unsaved
    // values in fila_. Either way the edit ends.
    if (edicion_ == Edicion::kModificando) fila_ = original_;
    modificados_.assign(columnas_.size(), false);
    edicion_ = Edicion::kNinguna;
    throw;
  }
  // The saved values become the new originals, so a later edit of the same row matches them.
  original_ = fila_;
  modificados_.assign(columnas_.size(), false);
  // The inserted row is current, even on a result that was empty.
  if (edicion_ == Edicion::kAgregando) bof_ = eof_ = false;
  edicion_ = Edicion::kNinguna;
}

}  // namespace tolvane

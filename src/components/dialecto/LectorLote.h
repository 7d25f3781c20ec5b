#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "components/dialecto/DivisionLote.h"
#include "components/dialecto/InsercionSimple.h"
#include "components/dialecto/TokensSql.h"
#include "components/dialecto/TraduccionSqlite.h"

namespace tolvane {

// Reads a batch in SQL Server's dialect one statement at a time, split and
// translated exactly as TraducirLote does for the whole batch, so that a
// batch of any length is run holding one stretch of its tokens, never all of
// them. A statement of the transfer file's plain form (InsercionSimple) is
// taken as it stands, without tokenizing it.
class LectorLote {
 public:
  // `lote` must outlive the reader.
  explicit LectorLote(std::string_view lote) : lote_(lote) {}

  // The next statement into `sentencia`; false at the end of the batch.
  bool Siguiente(SentenciaSqlite& sentencia);

 private:
  // Tokenizes the stretch from pos_ on and keeps the statements in it that a
  // longer stretch would split the same way. False when none is left.
  bool Cargar();
  std::string_view Tramo() const { return lote_.substr(tramo_, largoTramo_); }

  std::string_view lote_;
  std::size_t pos_ = 0;  // the unread part of the batch starts here
  std::size_t tramo_ = 0;
  std::size_t largoTramo_ = 0;
  std::vector<Token> tokens_;           // of Tramo()
  std::vector<RangoSentencia> rangos_;  // statements of Tramo() still to give
  std::size_t siguiente_ = 0;           // index into rangos_
  // The names parts of the last plain INSERTs, which the next one likely
  // shares (InsercionSimple).
  NombresConocidos conocidos_;
};

}  // namespace tolvane

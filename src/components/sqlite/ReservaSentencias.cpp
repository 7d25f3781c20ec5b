#include "components/sqlite/ReservaSentencias.h"

#include <sqlite3.h>

namespace tolvane {

std::optional<ConsultaPreparada> ReservaSentencias::Tomar(const std::string& sql) {
  const auto encontrada = libres_.find(sql);
  if (encontrada == libres_.end()) return std::nullopt;
  ConsultaPreparada consulta = std::move(encontrada->second);
  libres_.erase(encontrada);
  return consulta;
}

void ReservaSentencias::Devolver(const std::string& sql, ConsultaPreparada consulta) {
  sqlite3_reset(consulta.sentencia.get());
  sqlite3_clear_bindings(consulta.sentencia.get());
  // The one given back now is the likeliest to be asked for again; some
  // other makes room for it.
  if (libres_.size() >= kMaximo && !libres_.contains(sql)) libres_.erase(libres_.begin());
  libres_.try_emplace(sql, std::move(consulta));
}

}  // namespace tolvane

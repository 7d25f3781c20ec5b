#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/ErrorEjecucion.h"

namespace tolvane {

// One error reported by the database for a call, as ADO's Error object
// carries it.
struct ErrorAdo {
  std::int32_t Number = 0;  // the provider's error number (HRESULT form)
  std::string Description;
  std::int32_t NativeError = 0;  // the server's own number (2627 duplicate key, ...)
  std::string SQLState;
  std::string Source;
  // Which statement of its call's batch failed, from 1; 0 where the engine
  // does not say.
  std::size_t Sentencia = 0;
};

// The Errors collection of a connection: the errors of the last call that
// talked to the database, in the order the database reported them. Every such
// call starts with an empty collection, so an earlier call's error is never
// read as this call's failure.
class Errores {
 public:
  int Count() const noexcept { return static_cast<int>(errores_.size()); }
  // 0-based; raises error 3265 outside the collection.
  const ErrorAdo& Item(int indice) const;
  void Clear() noexcept { errores_.clear(); }
  void Agregar(ErrorAdo error) { errores_.push_back(std::move(error)); }

 private:
  std::vector<ErrorAdo> errores_;
};

// A run-time error raised by a database call, carrying every error record
// the database gave for it (native numbers, SQL states). Backends raise it so
// that the connection can fill its Errors collection.
class ErrorDeBase : public ErrorEjecucion {
 public:
  explicit ErrorDeBase(std::vector<ErrorAdo> errores);
  const std::vector<ErrorAdo>& Registros() const noexcept { return registros_; }

 private:
  std::vector<ErrorAdo> registros_;
};

}  // namespace tolvane

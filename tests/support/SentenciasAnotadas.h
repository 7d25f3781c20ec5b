#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sesion/Sesion.h"

namespace tolvane::prueba {

// While it lives, every embedded database that the connection component
// opens writes down each SQL text it is sent (batches, queries and
// statements), in order. Puts the real backends back afterwards. Connect
// after creating it.
class SentenciasAnotadas {
 public:
  // On the connections of `sesion`.
  explicit SentenciasAnotadas(Sesion& sesion);
  ~SentenciasAnotadas();
  SentenciasAnotadas(const SentenciasAnotadas&) = delete;
  SentenciasAnotadas& operator=(const SentenciasAnotadas&) = delete;

  const std::vector<std::string>& Textos() const { return *textos_; }

 private:
  Sesion& sesion_;
  std::shared_ptr<std::vector<std::string>> textos_;
};

// What runs, without the values: every statement of the texts as its
// tokens, each literal and number written "?", words in upper case. Two runs
// of the same code with other values have the same form unless a value got
// out of its literal and changed a statement.
std::vector<std::string> FormaDeLasSentencias(const std::vector<std::string>& textos);

}  // namespace tolvane::prueba

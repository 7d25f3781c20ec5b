#pragma once

#include <cstdio>
#include <cstdlib>

namespace tolvane::fuzz {

// What every input must keep: otherwise the process ends at once, which is
// how libFuzzer and the tests both see a failure.
inline void Exigir(bool condicion, const char* promesa) {
  if (condicion) return;
  std::fprintf(stderr, "promesa rota: %s\n", promesa);
  std::abort();
}

}  // namespace tolvane::fuzz

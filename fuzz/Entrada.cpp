// The libFuzzer entry of one target, chosen when it is built
// (TOLVANE_OBJETIVO_FUZZ names a function of ObjetivosFuzz.h).

#include "ObjetivosFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
  return tolvane::fuzz::TOLVANE_OBJETIVO_FUZZ(datos, largo);
}

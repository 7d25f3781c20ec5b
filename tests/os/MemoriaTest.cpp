#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "os/Memoria.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tolvane {
namespace {

#if defined(__GLIBC__)
// Two megabytes in small blocks, all freed: the heap keeps them for the next
// allocations instead of giving them back to the system.
TEST(Memoria, LoLiberadoQuedaParaLasProximasReservas) {
  ConservarMemoriaLiberada();
  std::vector<void*> bloques;
  bloques.reserve(2048);  // below the blocks: nothing keeps them from the top of the heap
  for (int i = 0; i < 2048; ++i) bloques.push_back(std::malloc(1000));
  const std::size_t conBloques = mallinfo2().arena;
  // In order, so that the last one joins them all to the top of the heap.
  for (void* bloque : bloques) std::free(bloque);
  EXPECT_GE(mallinfo2().arena, conBloques) << "the heap was trimmed";
}
#endif

}  // namespace
}  // namespace tolvane

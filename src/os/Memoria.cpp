#include "os/Memoria.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tolvane {

void ConservarMemoriaLiberada() {
#if defined(__GLIBC__)
  constexpr int kRetenido = 8 * 1024 * 1024;
  static const bool hecho = mallopt(M_TRIM_THRESHOLD, kRetenido) != 0;
  (void)hecho;
#endif
}

}  // namespace tolvane

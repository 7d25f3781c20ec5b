#ifdef _WIN32

#include <string>

#include "os/Rutas.h"

namespace tolvane {

// The suite's paths are this system's own: "C:\PEDIDOS_AUTO" is the folder
// of that name. The UTF-8 text becomes the UTF-16 path Windows is given.
std::filesystem::path RutaLocal(std::string_view ruta) {
  std::filesystem::path local(std::u8string(ruta.begin(), ruta.end()));
  return local.make_preferred();
}

}  // namespace tolvane

#endif

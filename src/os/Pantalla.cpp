/*
 * Answers from environment variables alone whether a window can be shown or seen; Windows and
 * macOS always answer yes.
 */
#include "os/Pantalla.h"

#include <initializer_list>

#include "os/Plataforma.h"

namespace tolvane {
namespace {

[[maybe_unused]] bool AlgunaDefinida(const Ambiente& ambiente,
                                     std::initializer_list<const char*> variables) {
  for (const char* variable : variables) {
    const auto valor = ambiente.Variable(variable);
    // A variable set to an empty string counts as absent.
    if (valor && !valor->empty()) return true;
  }
  return false;
}

}  // namespace

bool HayPantalla([[maybe_unused]] const Ambiente& ambiente) {
#if defined(_WIN32) || defined(__APPLE__)
  return true;
#else
  // QT_QPA_PLATFORM counts here but not in HayPantallaVisible, since it may name an offscreen
  // platform.
  return AlgunaDefinida(ambiente, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
#endif
}

bool HayPantallaVisible([[maybe_unused]] const Ambiente& ambiente) {
#if defined(_WIN32) || defined(__APPLE__)
  return true;
#else
  return AlgunaDefinida(ambiente, {"DISPLAY", "WAYLAND_DISPLAY"});
#endif
}

}  // namespace tolvane

#include "os/Pantalla.h"

#include <initializer_list>

#include "os/Plataforma.h"

namespace tolvane {
namespace {

[[maybe_unused]] bool AlgunaDefinida(std::initializer_list<const char*> variables) {
  for (const char* variable : variables) {
    const auto valor = Os().ambiente->Variable(variable);
    if (valor && !valor->empty()) return true;
  }
  return false;
}

}  // namespace

bool HayPantalla() {
#if defined(_WIN32) || defined(__APPLE__)
  return true;
#else
  return AlgunaDefinida({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
#endif
}

bool HayPantallaVisible() {
#if defined(_WIN32) || defined(__APPLE__)
  return true;
#else
  return AlgunaDefinida({"DISPLAY", "WAYLAND_DISPLAY"});
#endif
}

}  // namespace tolvane

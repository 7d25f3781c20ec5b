#include "os/qt/DialogosAlPedir.h"

#include "os/Pantalla.h"
#include "os/qt/AplicacionQt.h"
#include "os/qt/DialogosQt.h"

namespace tolvane {

int DialogosAlPedir::Mostrar(const std::string& texto, int estilo, const std::string& titulo) {
  if (!HayPantallaVisible()) return DialogosEnConsola()->Mostrar(texto, estilo, titulo);
  AplicacionQt();
  return DialogosQt().Mostrar(texto, estilo, titulo);
}

}  // namespace tolvane

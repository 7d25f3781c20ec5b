#include "startup/NombresDeAcceso.h"

#include <algorithm>
#include <array>

#include "base/Texto.h"

namespace tolvane {
namespace {

struct Reemplazo {
  std::array<std::string_view, 4> nombres;  // unused places stay empty
  std::string_view enElMenu;
};

// Stand-ins for the names of the suite's other programs and forms, in the
// suite's style; the release that ships with them puts their final names
// here. The rows keep the shape the menu needs: the variants of the sales
// form to the plain one, a longer variant to a shorter one, the second
// ("2") and history ("H") copies of a program to the program, and one
// program that the menu lists under another name.
constexpr std::array<Reemplazo, 9> kReemplazos = {{
    {{"FrmMvVentasTactil", "FrmMvVentasPOS", "FrmMvVentasMostrador", "FrmMvVentasRapida"},
     "FrmMvVentas"},
    {{"FrmMvVentasPedidosRemitos"}, "FrmMvVentasPedidos"},
    {{"VT000FAC2"}, "VT000FAC"},
    {{"VT000PED2"}, "VT000PED"},
    {{"ST000MOV2"}, "ST000MOV"},
    {{"VT000CTAH"}, "VT000CTA"},
    {{"CT000ASIH"}, "CT000ASI"},
    {{"ST000STKH"}, "ST000STK"},
    {{"DU000PAR"}, "DU000CFG"},
}};

// Stand-ins for the suite's programs that have no menu task: tools started
// by the suite itself, by the administrator or by a scheduler.
constexpr std::array<std::string_view, 11> kSinTarea = {
    "DU000ACT", "DU000BKP", "DU000RST", "DU000LIC", "DU000SQL", "DU000LOG",
    "DU000MNT", "QX000EST", "QX000IMP", "QX000EXP", "VT000SRV",
};

}  // namespace

std::string FormularioDelMenu(std::string_view formulario) {
  for (const Reemplazo& fila : kReemplazos) {
    const bool esta = std::ranges::any_of(fila.nombres, [&](std::string_view nombre) {
      return !nombre.empty() && IgualesSinMayusculas(nombre, formulario);
    });
    if (esta) return std::string(fila.enElMenu);
  }
  return std::string(formulario);
}

bool SinTareaDeMenu(std::string_view nombre) {
  return std::ranges::any_of(
      kSinTarea, [&](std::string_view otro) { return IgualesSinMayusculas(otro, nombre); });
}

}  // namespace tolvane

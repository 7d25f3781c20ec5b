#include <cctype>

#include "base/Regional.h"
#include "data/ConstructoresSql.h"

namespace tolvane {
namespace {

char Minuscula(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool EsLetraDeFecha(char c) {
  const char letra = Minuscula(c);
  return letra == 'd' || letra == 'm' || letra == 'y' || letra == 'h' || letra == 'n' ||
         letra == 's';
}

// The next date letter at or after `pos`, skipping separators; '\0' if none.
char SiguienteLetra(std::string_view patron, std::size_t pos) {
  for (; pos < patron.size(); ++pos) {
    if (EsLetraDeFecha(patron[pos])) return Minuscula(patron[pos]);
  }
  return '\0';
}

}  // namespace

std::string FormatoFechaHora() {
  return "dd/mm/yy hh:mm";
}
std::string FormatoFecha() {
  return "dd/mm/yy";
}
std::string FormatoHora() {
  return "hh:mm";
}

std::string FormatearFecha(const ConfiguracionRegional& configuracion, const FechaHora& fecha,
                           std::string_view patron) {
  // Rewritten into the unambiguous pattern language of the regional
  // settings (M month, m minutes, H hours), which then does the writing.
  std::string regional;
  char anterior = '\0';
  for (std::size_t pos = 0; pos < patron.size();) {
    const char c = patron[pos];
    std::size_t largo = 1;
    while (pos + largo < patron.size() && Minuscula(patron[pos + largo]) == Minuscula(c)) ++largo;
    char traducida = c;
    switch (Minuscula(c)) {
      case 'd':
      case 'y':
      case 's':
        traducida = Minuscula(c);
        break;
      case 'h':
        traducida = 'H';
        break;
      case 'n':
        traducida = 'm';
        break;
      case 'm':
        traducida = anterior == 'h' || SiguienteLetra(patron, pos + largo) == 's' ? 'm' : 'M';
        break;
      default:
        break;
    }
    regional.append(largo, traducida);
    if (EsLetraDeFecha(c)) anterior = Minuscula(c);
    pos += largo;
  }
  return configuracion.Formatear(fecha, regional);
}

}  // namespace tolvane

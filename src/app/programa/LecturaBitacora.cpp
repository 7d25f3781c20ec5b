#include "app/programa/LecturaBitacora.h"

#include <fstream>
#include <sstream>

namespace tolvane {
namespace {

void Agregar(const std::filesystem::path& ruta, std::vector<RegistroDeEjecucion>& registros) {
  std::ifstream archivo(ruta, std::ios::binary);
  if (!archivo) return;
  std::ostringstream contenido;
  contenido << archivo.rdbuf();
  const std::string texto = contenido.str();
  std::size_t inicio = 0;
  for (std::size_t fin = texto.find('\n'); fin != std::string::npos;
       inicio = fin + 1, fin = texto.find('\n', inicio)) {
    if (auto registro = RegistroDeLinea(std::string_view(texto).substr(inicio, fin - inicio))) {
      registros.push_back(std::move(*registro));
    }
  }
}

}  // namespace

std::vector<RegistroDeEjecucion> LeerBitacora(const Plataforma& sistema) {
  std::vector<RegistroDeEjecucion> registros;
  Agregar(ArchivoDeBitacoraAnterior(sistema), registros);
  Agregar(ArchivoDeBitacora(sistema), registros);
  return registros;
}

}  // namespace tolvane

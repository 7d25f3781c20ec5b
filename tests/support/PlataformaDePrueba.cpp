#include "support/PlataformaDePrueba.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "components/clsConexion.h"

namespace tolvane::prueba {

std::optional<std::string> AmbienteDePrueba::Variable(std::string_view nombre) const {
  const auto it = variables.find(std::string(nombre));
  if (it == variables.end()) return std::nullopt;
  return it->second;
}

int DialogosGuionados::Mostrar(const std::string& texto, int estilo, const std::string& titulo) {
  mostrados.push_back({texto, estilo, titulo});
  if (respuestas.empty()) return msgbox::kAceptar;
  const int respuesta = respuestas.front();
  respuestas.pop_front();
  return respuesta;
}

CarpetaTemporal::CarpetaTemporal() {
  std::string plantilla =
      (std::filesystem::temp_directory_path() / "tolvane-prueba-XXXXXX").string();
  if (mkdtemp(plantilla.data()) == nullptr) throw std::runtime_error("mkdtemp falló");
  ruta_ = plantilla;
}

CarpetaTemporal::~CarpetaTemporal() {
  std::error_code error;
  std::filesystem::remove_all(ruta_, error);
}

namespace {

void CerrarConexiones() {
  for (clsConexion* conexion : {&Cnn(), &CnnAux()}) {
    if (conexion->conexion().Abierta()) conexion->conexion().Close();
    conexion->Conectado(false);
    *conexion = clsConexion();
  }
}

}  // namespace

PruebaConPlataforma::PruebaConPlataforma() {
  CerrarConexiones();
  Plataforma plataforma;
  plataforma.reloj = reloj;
  plataforma.ambiente = ambiente;
  plataforma.dialogos = dialogos;
  plataforma.eventos = eventos;
  plataforma.raiz = carpeta.Ruta() / "raiz";
  plataforma.carpetaEjecutable = carpeta.Ruta() / "app";
  plataforma.nombreEjecutable = "tolvane";
  plataforma.nombreProducto = "tolvane";
  std::filesystem::create_directories(plataforma.raiz);
  std::filesystem::create_directories(plataforma.carpetaEjecutable);
  ambiente->variables["TOLVANE_DATOS"] = (carpeta.Ruta() / "datos").string();
  plataforma_ = std::make_unique<PlataformaTemporal>(std::move(plataforma));
}

PruebaConPlataforma::~PruebaConPlataforma() {
  CerrarConexiones();
  plataforma_.reset();
}

std::string LeerBytes(const std::filesystem::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  std::ostringstream contenido;
  contenido << archivo.rdbuf();
  return contenido.str();
}

void EscribirBytes(const std::filesystem::path& ruta, std::string_view bytes) {
  std::filesystem::create_directories(ruta.parent_path());
  std::ofstream archivo(ruta, std::ios::binary | std::ios::trunc);
  archivo.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tolvane::prueba

/*
 * Implements the base test fixture and its helpers. The fixture makes a fresh temporary folder and
 * points a Plataforma's clock, environment, dialogs, events and folders at test objects and at
 * that folder. It installs that platform process-wide through PlataformaTemporal, and closes the
 * session's connections when the test starts and when it ends. The helpers reset connections, swap
 * backend factories, and read or write whole files as raw bytes.
 */
#include "support/PlataformaDePrueba.h"

#include <fstream>
#include <random>
#include <sstream>

#include "suite/SesionPorDefecto.h"

namespace tolvane::prueba {

std::optional<std::string> AmbienteDePrueba::Variable(std::string_view nombre) const {
  const auto it = variables.find(std::string(nombre));
  // A variable that is absent gives nullopt, which differs from a variable set to an empty value.
  if (it == variables.end()) return std::nullopt;
  return it->second;
}

int DialogosGuionados::MostrarCaja(const std::string& texto, int estilo,
                                   const std::string& titulo) {
  mostrados.push_back({texto, estilo, titulo});
  // The box is recorded before the script is read, so it is recorded even when the script has run
  // out.
  if (respuestas.empty()) return msgbox::kAceptar;
  const int respuesta = respuestas.front();
  respuestas.pop_front();
  return respuesta;
}

CarpetaTemporal::CarpetaTemporal() {
  // create_directory says whether it made the folder: a name taken by
  // another test is never shared.
  std::random_device azar;
#ifdef _WIN32
  // Without a drive letter ("\\work\\..." on the current drive): a test's
  // root maps the drive letters of the suite's paths into its folder
  // (RutaLocal), and the folder itself must not be mapped again.
  const std::filesystem::path base = std::filesystem::current_path().relative_path();
  const std::filesystem::path temporal = std::filesystem::path(L"\\") / base;
#else
  const std::filesystem::path temporal = std::filesystem::temp_directory_path();
#endif
  // Each try joins two random_device draws into a name; create_directory returns false when the
  // name exists. After 100 names that are all taken, it gives up with an exception.
  for (int intento = 0; intento < 100; ++intento) {
    auto ruta = temporal / ("tolvane-prueba-" + std::to_string(azar()) + std::to_string(azar()));
    if (std::filesystem::create_directory(ruta)) {
      ruta_ = std::move(ruta);
      return;
    }
  }
  throw std::runtime_error("no se pudo crear una carpeta temporal");
}

CarpetaTemporal::~CarpetaTemporal() {
  std::error_code error;
  // This overload of remove_all reports through `error` instead of throwing, so a folder that
  // cannot be removed is left behind and the destructor never throws.
  std::filesystem::remove_all(ruta_, error);
}

namespace {

void CerrarConexiones(Sesion& sesion) {
  for (Enlace* conexion : {&sesion.Principal(), &sesion.Estadisticas()}) {
    Reiniciar(*conexion);
  }
}

}  // namespace

PruebaConPlataforma::PruebaConPlataforma() : PruebaConPlataforma(nullptr) {}

// The default session is the process's: what a test before this one left in
// its connections goes.
PruebaConPlataforma::PruebaConPlataforma(SesionDeLaSuite)
    : PruebaConPlataforma(&SesionPorDefecto()) {}

PruebaConPlataforma::PruebaConPlataforma(Sesion* deLaSuite)
    : sesion(deLaSuite != nullptr ? *deLaSuite : propia_) {
  // The suite's session is shared by the process, so connections that an earlier test left open
  // are closed before anything else.
  CerrarConexiones(sesion);
  // Clears a flag that an earlier test may have left set on the shared session.
  sesion.transferenciaEnCurso = false;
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
  // Only the variable is set; no `datos` folder is created here.
  ambiente->variables["TOLVANE_DATOS"] = (carpeta.Ruta() / "datos").string();
  // Installed last, once every field of `plataforma` has been set.
  instalada_ = std::make_unique<PlataformaTemporal>(plataforma);
}

PruebaConPlataforma::~PruebaConPlataforma() {
  // The connections are closed before the test platform is uninstalled, so they close while it is
  // still the process-wide one.
  CerrarConexiones(sesion);
  instalada_.reset();
}

void PruebaConPlataforma::PlataformaCambiada() {
  // This is a copy: a change made after this call needs another call.
  Os() = plataforma;
}

Enlace OtraConexion(Sesion& sesion) {
  // The new connection shares the factory and trace of the main connection and starts closed.
  return Enlace(sesion.Sistema(), sesion.Principal().Fabrica(), sesion.Principal().Traza());
}

void Reiniciar(Enlace& enlace) {
  // Close is called only when the connection is open; the flag and the properties are cleared
  // either way.
  if (enlace.conexion().Abierta()) enlace.conexion().Close();
  enlace.Conectado(false);
  for (std::string* propiedad : {&enlace.Servidor, &enlace.BaseDeDatos, &enlace.Usuario,
                                 &enlace.Password, &enlace.Proveedor}) {
    propiedad->clear();
  }
  // A fresh Conexion takes the place of the old object, so nothing of the old one is kept.
  enlace.conexion() = Conexion();
}

void UsarMotores(Sesion& sesion, const FabricaMotor& motores) {
  // Both connections get the same factory, so the main and the statistics connections open the
  // same kind of backend.
  sesion.Principal().FijarFabrica(motores);
  sesion.Estadisticas().FijarFabrica(motores);
}

std::string LeerBytes(const std::filesystem::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  std::ostringstream contenido;
  // A missing or empty file gives an empty string.
  contenido << archivo.rdbuf();
  return contenido.str();
}

void EscribirBytes(const std::filesystem::path& ruta, std::string_view bytes) {
  std::filesystem::create_directories(ruta.parent_path());
  // Parent folders are made first; trunc replaces any content the file already had.
  std::ofstream archivo(ruta, std::ios::binary | std::ios::trunc);
  archivo.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tolvane::prueba
